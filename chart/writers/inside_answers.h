// The JSON and the text answer of halcyra-chart's inside command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/inside_figures.h"

namespace halcyra {

// Writes the whole JSON document of the inside answer and a line end.
void WriteInsideJson(const InsideFigures& figures, std::ostream& out);

// Writes the whole text answer of the inside command.
void WriteInsideText(const InsideFigures& figures, std::ostream& out);

}  // namespace halcyra
