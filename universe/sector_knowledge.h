// What the database knows of one sector beyond its record: whether it was
// ever seen, its distinct warps out and in, its note.
#pragma once

#include <cstdint>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

// A list of distinct sectors.
struct SectorList {
  int count;
  SectorNumber sectors[MaxSector];
};

// The port and note record of every sector, found in one pass: the same
// records FindPort and FindNote name.
struct RecordIndex {
  std::int16_t port[MaxSector + 1];  // 0: no port record
  std::uint8_t note[MaxSector + 1];  // 0: no note
};

// Fills index from the ports and notes tables of universe.
void IndexRecords(const Universe& universe, RecordIndex& index);

// Returns the port record of sector when it has one, or nullptr.
const PortRecord* PortOf(const Universe& universe, const RecordIndex& index, int sector);

// Returns whether anything is known of sector (1..MaxSector): its warps, a
// warp into it, a port class or record, a mark, a note, or that it is the
// Star Dock.
bool IsSectorSeen(const Universe& universe, const RecordIndex& index, int sector);

// Fills out with the sectors the warps of sector lead to, in the order the
// database lists them, each once; slots holding 0 are no warps.
void WarpsOut(const Universe& universe, int sector, SectorList& out);

// Fills in with the sectors that have a warp into sector, ascending, each once.
void WarpsIn(const Universe& universe, int sector, SectorList& in);

// Returns the text of sector's note, or an empty view and false when it has
// none.
bool NoteOf(const Universe& universe, int sector, std::string_view& text);

}  // namespace halcyra
