// The JSON and the text answer of halcyra-chart's route command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/route_figures.h"
#include "chart/writers/chart_json.h"

namespace halcyra {

// Writes the members of the route answer's document (stops, length, legs,
// best_order, back, avoid) into the open object of json.
void WriteRouteMembers(JsonOutput& json, const RouteFigures& figures);

// Writes the whole JSON document of the route answer and a line end.
void WriteRouteJson(const RouteFigures& figures, std::ostream& out);

// Writes the whole text answer of the route command.
void WriteRouteText(const RouteFigures& figures, std::ostream& out);

}  // namespace halcyra
