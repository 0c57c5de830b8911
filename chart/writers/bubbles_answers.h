// The JSON and the text answer of halcyra-chart's bubbles command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/bubbles_figures.h"

namespace halcyra {

// Writes the whole JSON document of the bubbles answer and a line end.
void WriteBubblesJson(const BubblesFigures& figures, std::ostream& out);

// Writes the whole text answer of the bubbles command, each sector of a
// bubble with its warps.
void WriteBubblesText(const BubblesFigures& figures, std::ostream& out);

}  // namespace halcyra
