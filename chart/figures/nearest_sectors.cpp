/*
 * Filters the sectors reached by a finished course search down to those of one kind, nearest
 * first. The search's order already runs by length and filtering keeps it, so only stretches of
 * equal length are sorted, by sector number. The test for a kind reads the universe alone and
 * needs no search.
 */
#include "chart/figures/nearest_sectors.h"

#include <algorithm>

namespace halcyra {

bool MatchesSector(const Universe& universe, int sector, const SectorMatch& match) {
  const SectorRecord& record = universe.sectors[sector];
  switch (match.kind) {
    case SectorKind::PortClass:
      return record.portClass == match.portClass;
    case SectorKind::Buys:
      // All the goods asked for must be in the class's set, not just one of them; an empty set
      // matches any trading class.
      return IsTradingClass(record.portClass) &&
             (GoodsBought(record.portClass) & match.goods) == match.goods;
    case SectorKind::Sells:
      return IsTradingClass(record.portClass) &&
             (GoodsSold(record.portClass) & match.goods) == match.goods;
    case SectorKind::Unexplored:
      return record.warpCount == 0;
    case SectorKind::StarDock:
      return sector == universe.spaceDock || (record.flags & FlagStarDock) != 0;
  }
  return false;
}

void FindNearest(const Universe& universe, const CourseSearch& search, const SectorMatch& match,
                 NearestSectors& nearest) {
  nearest.count = 0;
  // Sized for the case that every reached sector matches; entries from count on are not results.
  nearest.sectors.resize(static_cast<std::size_t>(search.reached));
  nearest.lengths.resize(static_cast<std::size_t>(search.reached));
  for (int i = 0; i < search.reached; ++i) {
    const SectorNumber sector = search.order[i];
    if (!MatchesSector(universe, sector, match)) continue;
    nearest.sectors[nearest.count] = sector;
    nearest.lengths[nearest.count] = search.length[sector];
    ++nearest.count;
  }
  // The search gives them by length already; within one length, by number.
  int begin = 0;
  while (begin < nearest.count) {
    int end = begin + 1;
    while (end < nearest.count && nearest.lengths[end] == nearest.lengths[begin]) ++end;
    // Lengths need no reordering, since they are equal within the stretch: 5 and 3 at length 1,
    // then 4 at length 2, become 3, 5, 4.
    std::sort(nearest.sectors.begin() + begin, nearest.sectors.begin() + end);
    begin = end;
  }
}

}  // namespace halcyra
