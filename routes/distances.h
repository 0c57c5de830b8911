// The breadth-first distance engine: steps from one sector to every other
// along warps taken forwards, backwards or both.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "universe/universe.h"

namespace halcyra {

inline constexpr std::int16_t Unreachable = 32767;

struct DistanceEntry {
  std::int16_t distance;     // steps from the source; Unreachable if not reached
  SectorNumber predecessor;  // the sector whose turn found this one
};

struct DistanceTable {
  DistanceEntry entries[MaxSector + 1];  // indexed by sector 0..MaxSector
};

// The sectors one search reached, in the order it set their distances: the
// source first, then by distance, each distance in the search's own order.
struct SearchOrder {
  std::int16_t count;
  SectorNumber sectors[MaxSector + 1];
};

// Fills table with the distance of every sector 1..MaxSector from source
// and the sector each was reached from, following the sectors' own warps
// (forward), the warps that lead into them (backward), or both. Writes
// "(This may take a while.)  " when searching backward, then
// "Computing distances...". The frontier is a SectorQueue: a sector whose
// push finds it full stays unreached. Entry 0 is neither reset nor written.
// When order is given it receives the sectors reached, in order.
void ComputeDistances(Console& console, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward,
                      SearchOrder* order = nullptr);

// Runs the search of ComputeDistances(console, universe, source, table,
// false, true, order), which hands every forward-only search to it: the
// same output, table and order, from the compact universe.outgoing and with
// far fewer memory writes, for the traffic analysis's thousand searches.
void ComputeForwardDistances(Console& console, const Universe& universe, SectorNumber source,
                             DistanceTable& table, SearchOrder* order = nullptr);

}  // namespace halcyra
