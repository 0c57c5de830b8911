// The traffic analysis's own distance search: the forward search from one
// sector, run from every explored sector in turn, over a compact copy of the
// warps, giving the tree of the routes it found.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

class SearchNotes;

// The warps of every sector 0..N in one row of MaxWarps slots, counted
// from 0 (the sector records of a thousand searches would fill the cache),
// and whether each sector is explored. Sector 0 leads nowhere and is not
// explored: no search reaches it, as none ever writes its distance. The
// unused slots hold numbers above N, a different one in each slot
// (unusedSlot + j in slot j): never a sector, so the search can count them
// as found from the start and take every slot without a test.
struct ForwardWarps {
  int sectorCount;
  bool boundedQueue;                                   // the universe's rules: the menu's queue
  int unusedSlot;                                      // N + 1
  std::vector<std::array<SectorNumber, MaxWarps>> to;  // sectors 0..N
  std::vector<std::uint8_t> explored;                  // 1 for a sector 1..N with warps
  // Under the exact rules, the marks a search starts from: explored as it is
  // for sectors 0..N, then 0 for the unused slots.
  std::vector<std::uint8_t> startMarks;
};

// Sizes warps to universe and fills them from its sectors table.
void BuildForwardWarps(const Universe& universe, ForwardWarps& warps);

// The routes one search found, in the order it queued their sectors: the
// source first, then each sector's newly found warps in slot order. The
// children of entry k (the sectors first found in its turn, one step
// further from the source) are the entries childStart[k] up to, not
// including, childStart[k + 1]. With its marks it is the whole working
// state of one search: a thread that searches keeps its own.
struct RouteTree {
  int count;                             // entries in use
  std::vector<std::int32_t> sectors;     // N + 2: one spare slot past the last sector queued
  std::vector<std::int32_t> childStart;  // entries 0..count
  // The search's marks of sectors 0..N and the unused slots after them. An
  // array of the largest size rather than a vector: indexed as an array, its
  // marks take one instruction each, and this is the traffic search's loop.
  std::uint8_t notQueued[LargestSectorCount + 1 + MaxWarps];
};

// Tells notes a search starts and searches forward from source as the
// distance engine does, filling tree (sized to warps when it is not): under
// the menu's rules with its queue of QueueCapacity pairs, where a push that
// finds the queue full is told to notes and its sector stays out of the
// tree, and sector 0, which an unwritten warp slot names, is queued like any
// sector and ends as a leaf; under the exact ones exactly and with explored
// sectors only, as the unexplored ones (and sector 0) lie on no route
// between explored sectors.
void SearchRoutes(SearchNotes& notes, const ForwardWarps& warps, SectorNumber source,
                  RouteTree& tree);

}  // namespace halcyra
