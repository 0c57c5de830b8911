// The sectors a map draws: the whole explored universe with the sectors its
// warps lead to, or the sectors within some warps of one centre sector.
#pragma once

#include <cstdint>

#include "universe/universe.h"

namespace halcyra {

// Distance of a sector the map does not draw.
inline constexpr std::int16_t NotDrawn = -1;

struct MapArea {
  SectorNumber centre;                   // 0: the whole universe
  int depth;                             // the depth asked for; 0 for the whole universe
  std::int16_t distance[MaxSector + 1];  // warps either way from the centre, or NotDrawn
  int count;                             // sectors drawn
};

// Returns whether sector is a real sector number, 1..MaxSector (a warp slot
// the reader refused can hold anything).
inline bool IsSectorNumber(int sector) {
  return sector >= 1 && sector <= MaxSector;
}

// Chooses every explored sector and every sector an explored sector warps
// to, all at distance 0.
void ChooseWholeUniverse(const Universe& universe, MapArea& area);

// Chooses centre (1..MaxSector, explored or not) and every sector that lies
// at most depth warps from it, following warps forwards and backwards; any
// depth of MaxSector or more reaches as far as the warps go.
void ChooseAround(const Universe& universe, SectorNumber centre, int depth, MapArea& area);

}  // namespace halcyra
