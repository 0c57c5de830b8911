// What a map marks as changed since an earlier database: the sectors newly
// explored, the warps that are new, and the warps the earlier one knew that
// are gone.
#pragma once

#include <utility>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

struct MapChanges {
  const Universe* before = nullptr;  // the earlier universe; none: no changes drawn
  std::vector<bool> newlyExplored;   // per sector 0..N of the later universe
  // Warps of the earlier universe that the later one lacks, each pair of
  // sectors once (from < to for a pair gone both ways, which twoWay tells).
  struct Gone {
    SectorNumber from;
    SectorNumber to;
    bool twoWay;
  };
  std::vector<Gone> gone;
  int newlyExploredCount = 0;
  int newWarps = 0;  // warps of the later universe the earlier one lacks
};

// Fills changes with what changed from before to after (of one sector
// count).
void FindMapChanges(const Universe& before, const Universe& after, MapChanges& changes);

// Returns whether the warp from -> to of the later universe is one the
// earlier universe of changes lacked; false when no changes are drawn.
bool IsNewWarp(const MapChanges& changes, int from, int to);

}  // namespace halcyra
