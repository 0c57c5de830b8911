// The JSON and the text answer of halcyra-chart's pairs command, written from
// its figures.
#pragma once

#include <ostream>

#include "chart/figures/pairs_figures.h"

namespace halcyra {

// Writes the whole JSON document of the pairs answer and a line end.
void WritePairsJson(const PairsFigures& figures, std::ostream& out);

// Writes the whole text answer of the pairs command.
void WritePairsText(const PairsFigures& figures, std::ostream& out);

}  // namespace halcyra
