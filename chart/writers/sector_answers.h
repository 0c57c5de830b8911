// The JSON and the text answer of halcyra-chart's sector command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/sector_figures.h"

namespace halcyra {

// Writes the whole JSON document of the sector answer and a line end.
void WriteSectorJson(const SectorFigures& figures, std::ostream& out);

// Writes the whole text answer of the sector command.
void WriteSectorText(const SectorFigures& figures, std::ostream& out);

}  // namespace halcyra
