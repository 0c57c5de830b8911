// The JSON and the text answers of halcyra-chart's merge and diff commands,
// written from their figures.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "team/universe_diff.h"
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

// What changed from before to after.
struct DiffReport {
  const Universe& before;
  const Universe& after;
  const std::vector<SectorChange>& changes;
};

// Writes the whole JSON document of the diff answer and a line end.
void WriteDiffJson(const DiffReport& report, std::ostream& out);

// Writes the whole text answer of the diff command: one line per change,
// nothing when there is none.
void WriteDiffText(const DiffReport& report, std::ostream& out);

}  // namespace halcyra
