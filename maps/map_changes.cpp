/*
 * Compares two universes sector by sector, taking a sector with no warps as unexplored.
 * FindMapChanges counts new warps but lists lost ones; IsNewWarp later answers for single warps by
 * looking in the earlier universe again.
 */
#include "maps/map_changes.h"

namespace halcyra {

namespace {

// An unexplored sector answers false here, before HasWarp is asked.
bool HasWarpTo(const Universe& universe, int from, int to) {
  return universe.sectors[from].warpCount != 0 &&
         HasWarp(universe, static_cast<SectorNumber>(from), to);
}

}  // namespace

void FindMapChanges(const Universe& before, const Universe& after, MapChanges& changes) {
  const int n = after.sectorCount;
  // Only the address is kept, so before must outlive changes for IsNewWarp to work.
  changes.before = &before;
  // One entry more than there are sectors, so that sector numbers index it directly.
  changes.newlyExplored.assign(static_cast<std::size_t>(n) + 1, false);
  changes.gone.clear();
  changes.newlyExploredCount = 0;
  changes.newWarps = 0;
  for (int s = 1; s <= n && s <= before.sectorCount; ++s) {
    if (before.sectors[s].warpCount == 0 && after.sectors[s].warpCount != 0) {
      changes.newlyExplored[s] = true;
      ++changes.newlyExploredCount;
    }
    const SectorRecord& now = after.sectors[s];
    for (int j = 1; j <= now.warpCount; ++j) {
      const int to = now.warps[j];
      bool repeated = false;
      // A warp listed twice counts once: with warps 5, 5 the second is skipped.
      for (int k = 1; k < j; ++k) repeated = repeated || now.warps[k] == to;
      if (to >= 1 && to <= n && !repeated && !HasWarpTo(before, s, to)) ++changes.newWarps;
    }
    const SectorRecord& was = before.sectors[s];
    for (int j = 1; j <= was.warpCount; ++j) {
      const int to = was.warps[j];
      if (to < 1 || to > n || HasWarpTo(after, s, to)) continue;
      bool repeated = false;
      for (int k = 1; k < j; ++k) repeated = repeated || was.warps[k] == to;
      if (repeated) continue;
      // If 3 <-> 7 is lost both ways, sector 3 records {3, 7, true} and sector 7 skips its half.
      // If 7 -> 3 survives, only {3, 7, false} is recorded. A warp to itself is never a pair.
      const bool twoWay = to != s && HasWarpTo(before, to, s) && !HasWarpTo(after, to, s);
      if (twoWay && to < s) continue;  // listed from the lower sector
      changes.gone.push_back({static_cast<SectorNumber>(s), static_cast<SectorNumber>(to), twoWay});
    }
  }
}

bool IsNewWarp(const MapChanges& changes, int from, int to) {
  // The null test must come first, as the later operands dereference before.
  return changes.before != nullptr && from <= changes.before->sectorCount &&
         !HasWarpTo(*changes.before, from, to);
}

}  // namespace halcyra
