// The JSON and the text answers of halcyra-chart's diff command, written
// from its figures.
#pragma once

#include <ostream>
#include <vector>

#include "team/universe_diff.h"
#include "universe/universe.h"

namespace halcyra {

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
