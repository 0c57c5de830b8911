// The walk along the tunnel of two-warp sectors that starts at a dead end.
// The tunnel length and the tunnel listing both come from this one walk.
#pragma once

#include <array>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// Walks the tunnel that starts at deadEnd (a sector with exactly one warp),
// calling visit(sector) for the dead end and then for every sector the walk
// passes, in walk order; returns how many sectors were visited.
//
// From each two-warp sector the walk takes the first warp, or the second when
// the first leads straight back to the sector it came from. It ends at the
// first sector whose warp count is not 2, which is not visited. In a ring of
// two-warp sectors it ends when it would arrive at a sector from the same
// sector as at an earlier step: from there it would only repeat itself.
template <typename Visit>
int WalkTunnel(const Universe& universe, SectorNumber deadEnd, Visit&& visit) {
  // The step out of a two-warp sector depends only on whether the walk came
  // from its first warp, so each sector has two ways of being arrived at.
  // For each, the previous sector of the first such arrival (-1: none yet):
  // a table of the thread's own, sized once for the largest universe walked
  // and put back to -1 for the sectors this walk touched.
  thread_local std::vector<std::array<SectorNumber, 2>> firstArrival;
  thread_local std::vector<SectorNumber> touched;
  if (firstArrival.size() < universe.sectors.size()) {
    firstArrival.assign(universe.sectors.size(), {-1, -1});
  }
  touched.clear();
  SectorNumber previous = deadEnd;
  SectorNumber current = universe.sectors[deadEnd].warps[1];
  int length = 1;
  visit(deadEnd);
  bool repeatsNext = false;
  while (universe.sectors[current].warpCount == 2) {
    if (repeatsNext) break;
    const SectorRecord& sector = universe.sectors[current];
    const bool cameFromFirst = sector.warps[1] == previous;
    SectorNumber& first = firstArrival[current][cameFromFirst ? 1 : 0];
    if (first == previous) break;
    // Arriving the same way from another sector leads on exactly as before,
    // so the next arrival repeats an earlier one.
    if (first != -1)
      repeatsNext = true;
    else
      first = previous;
    touched.push_back(current);
    visit(current);
    ++length;
    const SectorNumber next = cameFromFirst ? sector.warps[2] : sector.warps[1];
    previous = current;
    current = next;
  }
  for (const SectorNumber sector : touched) firstArrival[sector] = {-1, -1};
  return length;
}

}  // namespace halcyra
