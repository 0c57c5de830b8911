// The sectors nearest to a sector that meet a set of conditions (ports of a
// class, ports that buy or sell goods, unexplored sectors, the Star Dock...).
#pragma once

#include "chart/figures/course_search.h"
#include "chart/figures/sector_matcher.h"
#include "universe/universe.h"

namespace halcyra {

// The matching sectors with a known course from the origin, nearest first.
struct NearestSectors {
  int count;
  std::vector<SectorNumber> sectors;  // count entries, sized by FindNearest
  std::vector<std::int32_t> lengths;
};

// Lists the sectors that matcher picks and that search (from its origin) reached, by
// course length and then sector number; the origin counts, at length 0.
void FindNearest(const CourseSearch& search, const SectorMatcher& matcher, NearestSectors& nearest);

}  // namespace halcyra
