// What the database knows of one sector beyond its record: whether it was
// ever seen, its distinct warps out and in, its note.
#pragma once

#include <cstdint>
#include <string_view>

#include <vector>

#include "universe/universe.h"

namespace halcyra {

// A list of distinct sectors.
struct SectorList {
  int count;
  std::vector<SectorNumber> sectors;  // count entries
};

// The port and note record of every sector 0..N, found in one pass: the
// same records FindPort and FindNote name.
struct RecordIndex {
  std::vector<std::int32_t> port;  // 0: no port record
  std::vector<std::int32_t> note;  // 0: no note
};

// Sizes index to universe and fills it from its ports and notes tables.
void IndexRecords(const Universe& universe, RecordIndex& index);

// Returns the port record of sector when it has one, or nullptr.
const PortRecord* PortOf(const Universe& universe, const RecordIndex& index, int sector);

// Returns whether anything is known of sector (1..N): its warps, a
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
