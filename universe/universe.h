// The in-memory model of the explored universe: sectors with their warps,
// ports and notes, and the read-only queries the analyses ask of it.
#pragma once

#include <cstdint>

namespace halcyra {

using SectorNumber = std::int16_t;  // 1..1000; 0 means no sector

inline constexpr int MaxSector = 1000;
inline constexpr int MaxWarps = 6;
inline constexpr int MaxNotes = 40;
inline constexpr int NoteTextLength = 40;
inline constexpr int MaxPorts = 420;
inline constexpr std::int8_t NoPort = -1;

inline constexpr std::int16_t FlagNote = 1;
inline constexpr std::int16_t FlagFighters = 4;
inline constexpr std::int16_t FlagSpaceLane = 8;
inline constexpr std::int16_t FlagStarDock = 128;

// Most warps the whole universe can hold: every sector 0..MaxSector full.
inline constexpr int MaxWarpsInUniverse = (MaxSector + 1) * MaxWarps;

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

// Sectors of 1..MaxSector that warp into each sector 0..MaxSector, in
// ascending order, a source once for each of its warps into the sector.
// Derived from the sectors table when loading ends; answers the same
// questions as a scan of every sector's warps, in the scan's order.
struct IncomingWarps {
  std::int16_t start[MaxSector + 2];  // entries of s: from[start[s]..start[s+1])
  SectorNumber from[MaxWarpsInUniverse];
};

struct Universe {
  SectorNumber spaceDock;  // 0 = unknown
  std::uint8_t noteCount;
  NoteRecord notes[MaxNotes + 1];  // records 1..noteCount
  std::int16_t portCount;
  PortRecord ports[MaxPorts + 1];  // records 1..portCount
  SectorRecord sectors[MaxSector + 1];
  IncomingWarps incoming;
};

// Empties the universe: no Star Dock, notes, ports or explored sectors.
// Warp slots and the record of sector 0 are left as they are.
void ClearUniverse(Universe& universe);

// Rebuilds universe.incoming from the sectors table. Called whenever the
// sectors table has been written (the reader does it when loading ends).
void IndexWarps(Universe& universe);

// Returns whether one of the warps of `from` leads to `to`.
bool HasWarp(const Universe& universe, SectorNumber from, int to);

// Returns the number of warps of sectors 1..MaxSector that lead into
// sector; a sector listing it twice counts twice.
std::int16_t CountIncomingWarps(const Universe& universe, int sector);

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
std::int16_t TunnelLength(const Universe& universe, SectorNumber deadEnd);

}  // namespace halcyra
