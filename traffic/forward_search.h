// The traffic analysis's own distance search: the forward search from one
// sector, run from every explored sector in turn, over a compact copy of the
// warps, giving the tree of the routes it found.
#pragma once

#include <cstdint>

#include "universe/universe.h"

namespace halcyra {

class SearchNotes;

// Numbers above MaxSector that fill the unused slots of ForwardWarps, a
// different one in each slot: never a sector, so the search can count them
// as found from the start and take every slot without a test.
inline constexpr int UnusedWarpSlot = MaxSector + 1;  // slot j holds UnusedWarpSlot + j
inline constexpr int ForwardMarkCount = UnusedWarpSlot + MaxWarps;

// The warps of every sector 0..MaxSector in twelve bytes, slots counted from
// 0 (the 20-byte sector records of a thousand searches would fill the
// cache), and whether each sector is explored. Sector 0 leads nowhere and
// is not explored: no search reaches it, as none ever writes its distance.
struct ForwardWarps {
  SectorNumber to[MaxSector + 1][MaxWarps];  // to[s][j] = UnusedWarpSlot + j past the warpCount
  std::uint8_t explored[MaxSector + 1];      // 1 for a sector 1..MaxSector with warps
};

// Fills warps from the sectors table of universe.
void BuildForwardWarps(const Universe& universe, ForwardWarps& warps);

// The routes one search found, in the order it queued their sectors: the
// source first, then each sector's newly found warps in slot order. The
// children of entry k (the sectors first found in its turn, one step
// further from the source) are the entries childStart[k] up to, not
// including, childStart[k + 1].
struct RouteTree {
  int count;                               // entries in use
  std::int32_t sectors[MaxSector + 2];     // one spare slot past the last sector queued
  std::int32_t childStart[MaxSector + 2];  // entries 0..count
};

// Tells notes a search starts and searches forward from source as the
// distance engine does with its queue of QueueCapacity pairs, filling tree:
// a push that finds the queue full is told to notes and its sector stays
// out of the tree. Sector 0, which an unwritten warp slot names, is queued
// like any sector and ends as a leaf.
void SearchRoutes(SearchNotes& notes, const ForwardWarps& warps, SectorNumber source,
                  RouteTree& tree);

}  // namespace halcyra
