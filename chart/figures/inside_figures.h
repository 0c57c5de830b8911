// The figures of halcyra-chart's inside answer: the sectors controlled from
// inside a border, which its writers (chart/writers/inside_answers.h)
// present.
#pragma once

#include <vector>

#include "universe/universe.h"

namespace halcyra {

// inside: the sectors controlled from inside a border.
struct InsideCell {
  int sector = 0;
  int into = 0;
};

struct InsideFigures {
  SectorNumber inside = 0;
  std::vector<SectorNumber> border;  // ascending
  std::vector<InsideCell> cells;     // in the order taken in
  SectorNumber spaceLane = 0;        // the space-lane sector that ended the flood, or 0
  std::vector<SectorNumber> unexplored;
  long long queueFull = 0;
};

// Floods from inside to the end against the warps, stopping at border.
InsideFigures ComputeInside(const Universe& universe, const std::vector<SectorNumber>& border,
                            SectorNumber inside);

}  // namespace halcyra
