// The JSON and the text answer of halcyra-chart's nearest command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/nearest_figures.h"

namespace halcyra {

// Writes the whole JSON document of the nearest answer and a line end.
void WriteNearestJson(const NearestFigures& figures, std::ostream& out);

// Writes the whole text answer of the nearest command.
void WriteNearestText(const NearestFigures& figures, std::ostream& out);

}  // namespace halcyra
