// The JSON and the text answer of halcyra-chart's bottlenecks command,
// written from its figures.
#pragma once

#include <ostream>

#include "chart/figures/bottlenecks_figures.h"

namespace halcyra {

// Writes the whole JSON document of the bottlenecks answer and a line end.
void WriteBottlenecksJson(const BottlenecksFigures& figures, std::ostream& out);

// Writes the whole text answer of the bottlenecks command.
void WriteBottlenecksText(const BottlenecksFigures& figures, std::ostream& out);

}  // namespace halcyra
