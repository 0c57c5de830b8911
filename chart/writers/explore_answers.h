// The JSON and the text answer of halcyra-chart's explore command: the
// route answer's, with the unexplored sectors beyond each stop.
#pragma once

#include <ostream>

#include "chart/figures/explore_figures.h"

namespace halcyra {

void WriteExploreJson(const ExploreFigures& figures, std::ostream& out);
void WriteExploreText(const ExploreFigures& figures, std::ostream& out);

}  // namespace halcyra
