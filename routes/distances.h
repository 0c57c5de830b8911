// The breadth-first distance engine: steps from one sector to every other
// along warps taken forwards, backwards or both.
#pragma once

#include <cstdint>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

class SearchNotes;

// More steps than any course in a universe of LargestSectorCount sectors.
inline constexpr std::int32_t Unreachable = 0x7fffffff;

struct DistanceEntry {
  std::int32_t distance;     // steps from the source; Unreachable if not reached
  SectorNumber predecessor;  // the sector whose turn found this one
};

// Made for the menu program's universe; a search sizes it to its universe.
struct DistanceTable {
  std::vector<DistanceEntry> entries =
      std::vector<DistanceEntry>(MaxSector + 1);  // indexed by sector 0..N
};

// Fills table (sized to the universe first) with the distance of every
// sector 1..N from source and the sector each was reached from, following
// the sectors' own warps (forward), the warps that lead into them
// (backward), or both. Tells notes that a search starts (one that may take a
// while when backward) and of every push a full queue refuses. The frontier
// is a SectorQueue: in the menu program's universe a sector whose push finds
// it full stays unreached; in a larger one the search is exact. Entry 0 is
// neither reset nor written unless it holds -1, when a warp into sector 0
// reaches it.
void ComputeDistances(SearchNotes& notes, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward);

}  // namespace halcyra
