// The in-memory model of the explored universe: sectors with their warps,
// ports and notes, and the read-only queries the analyses ask of it.
#pragma once

#include <cstdint>
#include <vector>

#include "universe/search_rules.h"

namespace halcyra {

using SectorNumber = std::int32_t;  // 1..the universe's sector count; 0 means no sector

inline constexpr int MaxWarps = 6;
inline constexpr int NoteTextLength = 40;
inline constexpr std::int8_t NoPort = -1;

inline constexpr std::int16_t FlagNote = 1;
inline constexpr std::int16_t FlagFighters = 4;
inline constexpr std::int16_t FlagSpaceLane = 8;
inline constexpr std::int16_t FlagStarDock = 128;

struct SectorRecord {
  std::uint8_t warpCount;            // 0 = unexplored
  SectorNumber warps[MaxWarps + 1];  // slots 1..warpCount; slot 0 unused
  std::int8_t portClass;             // NoPort or 0..8
  std::int16_t flags;
};

struct NoteRecord {
  SectorNumber sector;
  std::uint8_t length;
  char text[NoteTextLength];
};

struct PortRecord {
  SectorNumber sector;
  std::int16_t amounts[3];   // F, O, E
  std::uint8_t percents[3];  // 0..100
  std::int16_t secondAmounts[3];
};

// Sectors of 1..N that warp into each sector 0..N, in ascending order, a
// source once for each of its warps into the sector. Derived from the
// sectors table when loading ends; answers the same questions as a scan of
// every sector's warps, in the scan's order.
struct IncomingWarps {
  std::vector<std::int32_t> start;  // N + 2 entries; those of s: from[start[s]..start[s+1])
  std::vector<SectorNumber> from;   // one entry per warp
};

// Sized for the menu program's universe, with its rules, when made;
// SizeUniverse gives it another sector count.
struct Universe {
  int sectorCount = MaxSector;  // N: the sectors are 1..N
  SearchRules rules = MenuRules;
  SectorNumber spaceDock;  // 0 = unknown
  int noteCount;
  std::vector<NoteRecord> notes = std::vector<NoteRecord>(MaxNotes + 1);  // records 1..noteCount
  int portCount;
  std::vector<PortRecord> ports = std::vector<PortRecord>(MaxPorts + 1);  // records 1..portCount
  std::vector<SectorRecord> sectors = std::vector<SectorRecord>(MaxSector + 1);  // 0..N
  IncomingWarps incoming;
};

// Gives universe sectorCount sectors (MaxSector..LargestSectorCount) and
// rules, and empties it as ClearUniverse does; tables are sized here, once.
void SizeUniverse(Universe& universe, int sectorCount, const SearchRules& rules);

// Leaves universe, read with the exact rules at a larger size, with its
// first sectorCount sectors (above MaxSector) as if read at that size;
// requires that no warp or record names a sector above sectorCount.
void ShrinkUniverse(Universe& universe, int sectorCount);

// The same with the rules RulesForSize gives for sectorCount.
void SizeUniverse(Universe& universe, int sectorCount);

// Returns the most note records universe may hold, as its rules say.
inline int NoteLimit(const Universe& universe) {
  return universe.rules.noteLimit;
}

// Returns the most port records universe may hold, as its rules say.
inline int PortLimit(const Universe& universe) {
  return universe.rules.portLimit;
}

// Returns a free record for one more note (record noteCount + 1), growing
// the table of a larger universe; requires noteCount < NoteLimit.
NoteRecord& AddNoteRecord(Universe& universe);

// Returns a free record for one more port (record portCount + 1), growing
// the table of a larger universe; requires portCount < PortLimit.
PortRecord& AddPortRecord(Universe& universe);

// Returns whether sector is one of the universe's sectors 1..N.
inline bool IsSector(const Universe& universe, int sector) {
  return sector >= 1 && sector <= universe.sectorCount;
}

// Empties the universe: no Star Dock, notes, ports or explored sectors.
// Warp slots and the record of sector 0 are left as they are.
void ClearUniverse(Universe& universe);

// Rebuilds universe.incoming from the sectors table. Called whenever the
// sectors table has been written (the reader does it when loading ends).
void IndexWarps(Universe& universe);

// Returns whether one of the warps of `from` leads to `to`.
bool HasWarp(const Universe& universe, SectorNumber from, int to);

// Returns the number of warps of sectors 1..N that lead into sector; a
// sector listing it twice counts twice.
int CountIncomingWarps(const Universe& universe, int sector);

// Returns whether sector is a dead end: it has exactly one warp.
inline bool IsDeadEnd(const Universe& universe, int sector) {
  return universe.sectors[sector].warpCount == 1;
}

// Returns the port record number of sector (the highest when several
// match), or 0 when it has none.
int FindPort(const Universe& universe, int sector);

// Returns the note record number of sector (the highest when several
// match), or 0 when it has none.
int FindNote(const Universe& universe, int sector);

// Returns the length of the tunnel that starts at deadEnd, a sector with
// exactly one warp: the dead end plus the two-warp sectors walked after it.
int TunnelLength(const Universe& universe, SectorNumber deadEnd);

}  // namespace halcyra
