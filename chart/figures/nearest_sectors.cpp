/*
 * Filters the search's reached sectors in their order of length, then sorts each run of equal
 * lengths by number.
 */
#include "chart/figures/nearest_sectors.h"

#include <algorithm>

namespace halcyra {

void FindNearest(const CourseSearch& search, const SectorMatcher& matcher,
                 NearestSectors& nearest) {
  nearest.count = 0;
  // No more sectors can match than were reached; entries from count on are unused.
  nearest.sectors.resize(static_cast<std::size_t>(search.reached));
  nearest.lengths.resize(static_cast<std::size_t>(search.reached));
  for (int i = 0; i < search.reached; ++i) {
    const SectorNumber sector = search.order[i];
    if (!matcher.Matches(sector)) continue;
    nearest.sectors[nearest.count] = sector;
    nearest.lengths[nearest.count] = search.length[sector];
    ++nearest.count;
  }
  // The search gives them by length already; within one length, by number.
  int begin = 0;
  while (begin < nearest.count) {
    int end = begin + 1;
    while (end < nearest.count && nearest.lengths[end] == nearest.lengths[begin]) ++end;
    // Sorting sectors alone keeps the pairs right, since lengths are equal within the run: 9, 4, 3
    // at 1, 1, 2 becomes 4, 9, 3.
    std::sort(nearest.sectors.begin() + begin, nearest.sectors.begin() + end);
    begin = end;
  }
}

}  // namespace halcyra
