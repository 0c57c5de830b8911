// The figures of halcyra-chart's nearest answer: the nearest sectors that
// meet a set of conditions, which its writers
// (chart/writers/nearest_answers.h) present.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chart/figures/nearest_sectors.h"
#include "universe/universe.h"

namespace halcyra {

// nearest: the nearest sectors that meet the conditions.
struct NearestRow {
  SectorNumber sector = 0;
  int length = 0;
  std::int8_t portClass = NoPort;
  std::optional<PortRecord> trading;
};

struct NearestFigures {
  SectorNumber from = 0;
  SectorConditions conditions;
  std::vector<SectorNumber> avoid;  // avoided, ascending; never from
  long long limit = 0;
  int found = 0;                 // every match with a known course
  std::vector<NearestRow> rows;  // the ones shown, the nearest first
};

// Finds the sectors meeting conditions nearest to from along courses
// through none of avoid (ascending; from is never avoided, and an avoided
// sector is never a match); rows holds as many as a --limit of limit shows.
NearestFigures ComputeNearest(const Universe& universe, SectorNumber from,
                              const SectorConditions& conditions, long long limit,
                              const std::vector<SectorNumber>& avoid = {});

}  // namespace halcyra
