// Merging the databases of several players, oldest first, into one: later
// knowledge wins, and every disagreement on a sector's warps or on the Star
// Dock is kept as a conflict.
#pragma once

#include <span>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// What two inputs disagreed on.
enum class MergeConflictKind {
  Warps,     // an explored sector listed with different warps (as sets)
  StarDock,  // two different Star Docks, neither of them 0
};

// One disagreement: the input whose knowledge won and every other input
// that said something else (indexes into the inputs, ascending).
struct MergeConflict {
  MergeConflictKind kind;
  SectorNumber sector;  // Warps: the sector; StarDock: 0
  int winner;
  std::vector<int> losers;
};

// What the merge took from where.
struct MergeFigures {
  std::vector<int> sectorsGiven;         // per input: sectors 0..N it has a line for
  std::vector<int> sectorsWon;           // per input: sectors whose line came from it
  std::vector<MergeConflict> conflicts;  // warps in sector order, then the Star Dock
  int sectors = 0;                       // sector lines in the result
  int explored = 0;                      // of them, sectors with warps
  int ports = 0;
  int notes = 0;
};

// Returns whether the record of sector holds anything, so that a database
// has a line for it (sector 0's cleared record is zeroed storage).
bool HasSectorLine(const Universe& universe, int sector);

// Returns whether the warps of sector in a and in b are the same set of
// sectors (slots holding 0 are no warps; a warp listed twice counts once).
bool SameWarps(const Universe& a, const Universe& b, int sector);

// Merges inputs, oldest first, all of one sector count, into result, sized
// to it here. A sector's line comes from the latest input in which it is
// explored, or else from the latest that has a line for it; its port record
// from the latest input with one; its note from the latest input with one,
// the sector's note mark set; the Star Dock is the latest one not 0. Ports
// and notes are in sector order, as many as there are: the result may hold
// more than the menu program's caps. Fills figures.
void MergeUniverses(std::span<const Universe* const> inputs, Universe& result,
                    MergeFigures& figures);

}  // namespace halcyra
