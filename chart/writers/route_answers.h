// The JSON and the text answer of halcyra-chart's route command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/route_figures.h"

namespace halcyra {

// Writes the whole JSON document of the route answer and a line end.
void WriteRouteJson(const RouteFigures& figures, std::ostream& out);

// Writes the whole text answer of the route command.
void WriteRouteText(const RouteFigures& figures, std::ostream& out);

}  // namespace halcyra
