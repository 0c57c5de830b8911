// Bubbles: the pockets of sectors that links (warps both ways) join to the
// open universe through one gate sector only, with their back doors, one-way
// exits and nesting; and the islands that one-way warps alone join to it.
#pragma once

#include <string_view>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// The first of these that applies to a bubble: a warp out of it leads to an
// unexplored sector; a warp from outside (not the gate) leads into it; a
// warp out of it leads outside (not to the gate); none of these.
enum class BubbleKind { Unsure, Gapped, Leaky, Sealed };

// One warp, from one sector to another.
struct WarpPair {
  SectorNumber from;
  SectorNumber to;
};

// One bubble P behind its gate g: a connected component of the core's
// component of the link graph less g, holding no core sector.
struct Bubble {
  SectorNumber gate;
  std::vector<SectorNumber> sectors;  // ascending; never empty
  int depth;                          // the most links from the gate to a sector of P
  SectorNumber deepest;               // the lowest sector at that depth
  BubbleKind kind;
  std::vector<WarpPair> backDoors;     // x -> y, y in P, x neither in P nor g; ascending
  std::vector<WarpPair> oneWayExits;   // x -> y, x in P, y neither in P nor g; ascending
  std::vector<SectorNumber> deadEnds;  // sectors of P with exactly one warp
  std::vector<SectorNumber> ports;     // sectors of P whose port class is 0..8
  SectorNumber inside;  // the gate of the nearest bubble holding this gate, 0 for none
};

// A component of two or more linked sectors other than the core's.
struct Island {
  std::vector<SectorNumber> sectors;  // ascending
  bool reachable;                     // a course along warps from the core reaches it
};

// Which bubbles to describe: sizes minSize..maxSize (0: no upper limit),
// the outermost only (whose gate lies in no bubble) or every one.
struct BubbleSelection {
  int minSize = 2;
  int maxSize = 0;
  bool nested = false;
};

// The core (the largest biconnected block of the link graph; on a tie, the
// one holding the lowest sector, then the next lowest), the bubbles chosen
// and every island.
struct BubbleFigures {
  std::vector<SectorNumber> core;  // ascending; empty when no sector has a link
  std::vector<Bubble> bubbles;     // largest first, then by gate, then by lowest sector
  std::vector<Island> islands;     // by lowest sector
};

// Returns the name of kind: "sealed", "gapped", "leaky" or "unsure".
std::string_view BubbleKindName(BubbleKind kind);

// Finds the core, the bubbles of selection and the islands among all the
// universe's sectors, in time linear in the universe and in the sectors and
// warps of the bubbles described.
BubbleFigures FindBubbles(const Universe& universe, const BubbleSelection& selection = {});

// The outermost bubble holding one sector, as sector names it.
struct SectorBubble {
  SectorNumber gate = 0;                 // 0: the sector lies in no bubble
  BubbleKind kind = BubbleKind::Sealed;  // that bubble's kind, when it has a gate
};

// Returns, for each of sectors in turn, the gate and kind of the outermost
// bubble holding it (of any size) as FindBubbles finds them, or gate 0 for
// a sector in the core, in an island, without links or outside 1..N. It
// finds the core as FindBubbles does, but then only walks the bubble of
// each sector: the other bubbles, their figures, the nesting and the
// islands are left unsought.
std::vector<SectorBubble> FindSectorBubbles(const Universe& universe,
                                            const std::vector<SectorNumber>& sectors);

}  // namespace halcyra
