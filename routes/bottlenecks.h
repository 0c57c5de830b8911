// Menu item B: for every dead end, the bottle that every way out of it must
// pass, with the sector where it opens into the wider universe and its length.
#pragma once

#include <climits>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

struct Console;

// The outward walk of a bottle stops once its length has reached this.
inline constexpr int BottleWalkLimit = 13;
// Added to the length when a corridor runs into an unexplored sector.
inline constexpr int UnexploredExtraLength = 8;
// Counters of the bottle length distribution, for lengths 1..8; the last
// one also counts every longer bottle.
inline constexpr int BottleLengthBuckets = 8;
// The length a corridor walk gives when its corridor turns back on itself at
// both ends and it would go round for ever: longer than any limit.
inline constexpr int EndlessCorridorLength = INT_MAX / 2;

// What the branch tests of one run have found, for every warp (slot j of
// sector s is entry s * MaxWarps + j - 1). A branch test depends only on the
// warp and on the spare depth (limit less depth), and a branch closed with
// some spare depth stays closed with more: each warp keeps the greatest
// spare depth known open and the least known closed.
struct BranchMemo {
  std::vector<int> openUpTo;  // (N + 1) * MaxWarps entries
  std::vector<int> closedFrom;
};

// Sizes memo for sectors 0..sectorCount and forgets every answer, as at the
// start of a run.
void ClearBranchMemo(BranchMemo& memo, int sectorCount);

// Walks from current (entered from previous) along two-warp sectors joined
// both ways, counting one into length per move; stops at an unexplored
// sector adding UnexploredExtraLength, at a one-way step going back to the
// sector before it with the length of the start, at a dead end or a junction,
// and with EndlessCorridorLength when the walk would circle for ever.
void WalkCorridor(const Universe& universe, SectorNumber& current, SectorNumber& previous,
                  int& length);

// Returns the one open way on from sector, not counting a warp back to
// previous, or sector itself when there is none or more than one. A way is
// closed when every way through the branch it enters ends within limit at a
// dead end or at a one-way step out of it.
SectorNumber NextBottleSector(const Universe& universe, SectorNumber sector, SectorNumber previous,
                              int limit, BranchMemo& memo);

// Returns the length (at least 1) of the bottle of deadEnd, a sector with
// exactly one warp, and sets end to the sector where the bottle ends.
int BottleLength(const Universe& universe, SectorNumber deadEnd, SectorNumber& end,
                 BranchMemo& memo);

// The bottle of one dead end.
struct Bottle {
  SectorNumber deadEnd;
  SectorNumber end;  // where the bottle ends
  int length;        // at least 1
};

// The bottles of every dead end of the universe.
struct BottleFigures {
  int listedCount;
  std::vector<Bottle> listed;             // those at least the minimum depth long, by dead end
  int counters[BottleLengthBuckets + 1];  // lengths 1..BottleLengthBuckets; the last holds longer
  int longest;                            // 1 when there is no dead end
};

// Finds the bottle of every dead end 1..N in ascending order into
// figures: the distribution and longest length of all of them, and the list
// of those at least minimumDepth long.
void ComputeBottles(const Universe& universe, long long minimumDepth, BottleFigures& figures);

// Asks for the minimum depth, lists every bottle at least that long, and
// writes the distribution of bottle lengths and the longest length.
void BottleneckAnalysis(Console& console, const Universe& universe);

}  // namespace halcyra
