// The JSON and the text answer of halcyra-chart's dispersion command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/dispersion_figures.h"

namespace halcyra {

// Writes the whole JSON document of the dispersion answer and a line end.
void WriteDispersionJson(const DispersionFigures& figures, std::ostream& out);

// Writes the whole text answer of the dispersion command.
void WriteDispersionText(const DispersionFigures& figures, std::ostream& out);

}  // namespace halcyra
