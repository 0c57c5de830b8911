// The figures of the find answer: every sector that meets a set of
// conditions, in sector order, with its description line.
#pragma once

#include <string>
#include <vector>

#include "chart/figures/sector_matcher.h"
#include "universe/universe.h"

namespace halcyra {

struct FoundSector {
  SectorNumber sector = 0;
  std::string description;  // as the sector answer's first line gives it
};

struct FindFigures {
  SectorConditions conditions;
  std::vector<FoundSector> sectors;  // ascending
};

// Lists every sector 1..N of universe that meets conditions.
FindFigures ComputeFind(const Universe& universe, const SectorConditions& conditions);

}  // namespace halcyra
