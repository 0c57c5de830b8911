// The JSON and the text answers of halcyra-chart's merge command, written
// from its figures.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "team/universe_merge.h"
#include "universe/universe.h"

namespace halcyra {

// What a merge did: its inputs (names and universes, oldest first), its
// figures, the file written, and what the menu program would refuse of it.
struct MergeReport {
  std::span<const std::string> names;
  std::span<const Universe* const> inputs;
  const Universe& result;
  const MergeFigures& figures;
  std::string output;
  int notesRefused = 0;  // notes beyond the menu program's 40
  int portsRefused = 0;  // ports beyond its 420
};

// Writes the whole JSON document of the merge answer and a line end.
void WriteMergeJson(const MergeReport& report, std::ostream& out);

// Writes the whole text answer of the merge command.
void WriteMergeText(const MergeReport& report, std::ostream& out);

}  // namespace halcyra
