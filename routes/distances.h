// The breadth-first distance engine: steps from one sector to every other
// along warps taken forwards, backwards or both.
#pragma once

#include <cstdint>

#include "universe/universe.h"

namespace halcyra {

class SearchNotes;

inline constexpr std::int16_t Unreachable = 32767;

struct DistanceEntry {
  std::int16_t distance;     // steps from the source; Unreachable if not reached
  SectorNumber predecessor;  // the sector whose turn found this one
};

struct DistanceTable {
  DistanceEntry entries[MaxSector + 1];  // indexed by sector 0..MaxSector
};

// Fills table with the distance of every sector 1..MaxSector from source
// and the sector each was reached from, following the sectors' own warps
// (forward), the warps that lead into them (backward), or both. Tells notes
// that a search starts (one that may take a while when backward) and of
// every push a full queue refuses. The frontier is a SectorQueue: a sector whose
// push finds it full stays unreached. Entry 0 is neither reset nor written
// unless it holds -1, when a warp into sector 0 reaches it.
void ComputeDistances(SearchNotes& notes, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward);

}  // namespace halcyra
