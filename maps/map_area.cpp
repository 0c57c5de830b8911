/*
 * Fills a MapArea in one of two ways, by marking explored sectors and their warp targets, or by a
 * breadth-first search from a centre. Both first reset the area, whose distance vector then serves
 * as result, as record of what was already reached, and as the range for IsSectorNumber.
 */
#include "maps/map_area.h"

namespace halcyra {

namespace {

void ClearArea(const Universe& universe, MapArea& area, SectorNumber centre, int depth) {
  area.centre = centre;
  area.depth = depth;
  // One entry more than there are sectors lets a sector number be the index; entry 0 stays
  // NotDrawn.
  area.distance.assign(static_cast<std::size_t>(universe.sectorCount) + 1, NotDrawn);
  area.count = 0;
}

}  // namespace

void ChooseWholeUniverse(const Universe& universe, MapArea& area) {
  ClearArea(universe, area, 0, 0);
  for (int s = 1; s <= universe.sectorCount; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    if (sector.warpCount == 0) continue;
    area.distance[s] = 0;
    for (int j = 1; j <= sector.warpCount; ++j) {
      if (IsSectorNumber(area, sector.warps[j])) area.distance[sector.warps[j]] = 0;
    }
  }
  // Counted in a second pass because several warps may mark the same sector.
  for (int s = 1; s <= universe.sectorCount; ++s) area.count += area.distance[s] == 0;
}

void ChooseAround(const Universe& universe, SectorNumber centre, int depth, MapArea& area) {
  ClearArea(universe, area, centre, depth);
  // Breadth first over warps taken either way; the queue never holds a
  // sector twice, so N entries suffice.
  std::vector<SectorNumber> queue(static_cast<std::size_t>(universe.sectorCount));
  int head = 0;
  int tail = 0;
  area.distance[centre] = 0;
  queue[tail++] = centre;
  const auto reach = [&](int sector, std::int32_t distance) {
    // The queue yields sectors in order of distance, so the first arrival is the shortest and
    // later ones are ignored.
    if (!IsSectorNumber(area, sector) || area.distance[sector] != NotDrawn) return;
    area.distance[sector] = distance;
    queue[tail++] = static_cast<SectorNumber>(sector);
  };
  while (head < tail) {
    const SectorNumber s = queue[head++];
    if (area.distance[s] >= depth) continue;
    const std::int32_t next = area.distance[s] + 1;
    const SectorRecord& sector = universe.sectors[s];
    for (int j = 1; j <= sector.warpCount; ++j) reach(sector.warps[j], next);
    const IncomingWarps& incoming = universe.incoming;
    for (int k = incoming.start[s]; k < incoming.start[s + 1]; ++k) reach(incoming.from[k], next);
  }
  // Each drawn sector was queued exactly once, so tail is their number.
  area.count = tail;
}

}  // namespace halcyra
