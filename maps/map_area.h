// The sectors a map draws: the whole explored universe with the sectors its
// warps lead to, or the sectors within some warps of one centre sector.
#pragma once

#include <cstdint>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// Distance of a sector the map does not draw.
inline constexpr std::int32_t NotDrawn = -1;

struct MapArea {
  SectorNumber centre;  // 0: the whole universe
  int depth;            // the depth asked for; 0 for the whole universe
  std::vector<std::int32_t>
      distance;  // sectors 0..N: warps either way from the centre, or NotDrawn
  int count;     // sectors drawn
};

// Returns whether sector is a real sector number of the area's universe,
// 1..N (a warp slot the reader refused can hold anything).
inline bool IsSectorNumber(const MapArea& area, int sector) {
  return sector >= 1 && static_cast<std::size_t>(sector) < area.distance.size();
}

// Chooses every explored sector and every sector an explored sector warps
// to, all at distance 0.
void ChooseWholeUniverse(const Universe& universe, MapArea& area);

// Chooses centre (1..N, explored or not) and every sector that lies
// at most depth warps from it, following warps forwards and backwards; any
// depth of MaxSector or more reaches as far as the warps go.
void ChooseAround(const Universe& universe, SectorNumber centre, int depth, MapArea& area);

}  // namespace halcyra
