// The JSON and the text answer of halcyra-chart's deadends command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/deadends_figures.h"

namespace halcyra {

// Writes the whole JSON document of the deadends answer and a line end.
void WriteDeadEndsJson(const DeadEndsFigures& figures, std::ostream& out);

// Writes the whole text answer of the deadends command.
void WriteDeadEndsText(const DeadEndsFigures& figures, std::ostream& out);

}  // namespace halcyra
