// The JSON and the text answer of halcyra-chart's traffic command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/traffic_figures.h"

namespace halcyra {

// Writes the whole JSON document of the traffic answer and a line end.
void WriteTrafficJson(const TrafficFigures& figures, std::ostream& out);

// Writes the whole text answer of the traffic command.
void WriteTrafficText(const TrafficFigures& figures, std::ostream& out);

}  // namespace halcyra
