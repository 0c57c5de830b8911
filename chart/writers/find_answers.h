// The writers of the find answer, and the words and JSON of a set of sector
// conditions, which the nearest answer shares.
#pragma once

#include <ostream>
#include <string>

#include "chart/figures/find_figures.h"
#include "chart/writers/chart_json.h"

namespace halcyra {

// Returns the conditions in words for a heading: "ports of class BBS" for
// one condition nearest has always taken, otherwise "sectors that buy F
// and have fighters".
std::string ConditionsText(const SectorConditions& conditions);

// Writes the conditions as an object on one line, a member per condition
// asked: port, buys, sells, min_amount, unexplored, star_dock, dead_end,
// fighters, lane, note.
void WriteConditionsJson(JsonOutput& json, const SectorConditions& conditions);

void WriteFindJson(const FindFigures& figures, std::ostream& out);
void WriteFindText(const FindFigures& figures, std::ostream& out);

}  // namespace halcyra
