/*
 * Answers questions about single sectors from the universe's tables. PortOf and IsSectorSeen trust
 * the index, so IndexRecords has to run before them and again after ports or notes change; NoteOf
 * does its own search. The warp functions replace whatever the caller's list held.
 */
#include "universe/sector_knowledge.h"

#include <algorithm>

namespace halcyra {

void IndexRecords(const Universe& universe, RecordIndex& index) {
  const int n = universe.sectorCount;
  // One entry more than the sector count lets the sector number be the subscript; assign also
  // wipes entries from an earlier use.
  index.port.assign(static_cast<std::size_t>(n) + 1, 0);
  index.note.assign(static_cast<std::size_t>(n) + 1, 0);
  // Taken in ascending order, the highest record of a sector wins, as in
  // FindPort and FindNote.
  for (int p = 1; p <= universe.portCount; ++p) {
    const int sector = universe.ports[p].sector;
    if (sector >= 0 && sector <= n) index.port[sector] = p;
  }
  for (int record = 1; record <= universe.noteCount; ++record) {
    const int sector = universe.notes[record].sector;
    if (sector >= 0 && sector <= n) index.note[sector] = record;
  }
}

const PortRecord* PortOf(const Universe& universe, const RecordIndex& index, int sector) {
  // The pointer leads into the universe's own table and lasts only as long as that table stays in
  // place.
  return index.port[sector] ? &universe.ports[index.port[sector]] : nullptr;
}

bool IsSectorSeen(const Universe& universe, const RecordIndex& index, int sector) {
  const SectorRecord& record = universe.sectors[sector];
  return record.warpCount != 0 || CountIncomingWarps(universe, sector) != 0 ||
         record.portClass != NoPort || record.flags != 0 || index.port[sector] != 0 ||
         index.note[sector] != 0 || universe.spaceDock == sector;
}

void WarpsOut(const Universe& universe, int sector, SectorList& out) {
  const SectorRecord& record = universe.sectors[sector];
  out.sectors.clear();
  for (int j = 1; j <= record.warpCount; ++j) {
    const SectorNumber to = record.warps[j];
    if (to < 1 || to > universe.sectorCount) continue;
    // Keeps the first occurrence, so slots 5, 0, 9, 5 give 5, 9.
    if (std::find(out.sectors.begin(), out.sectors.end(), to) != out.sectors.end()) continue;
    out.sectors.push_back(to);
  }
  out.count = static_cast<int>(out.sectors.size());
}

void WarpsIn(const Universe& universe, int sector, SectorList& in) {
  const IncomingWarps& incoming = universe.incoming;
  in.sectors.clear();
  // The sources are ascending, a source once per warp into the sector.
  for (int i = incoming.start[sector]; i < incoming.start[sector + 1]; ++i) {
    const SectorNumber from = incoming.from[i];
    // With ascending sources, duplicates are neighbours and comparing with the last entry is
    // enough: 3, 3, 8 gives 3, 8.
    if (!in.sectors.empty() && in.sectors.back() == from) continue;
    in.sectors.push_back(from);
  }
  in.count = static_cast<int>(in.sectors.size());
}

bool NoteOf(const Universe& universe, int sector, std::string_view& text) {
  const int record = FindNote(universe, sector);
  if (record == 0) {
    text = {};
    return false;
  }
  const NoteRecord& note = universe.notes[record];
  // The view refers to the note record's own characters, so it must not outlive that record.
  text = std::string_view(note.text, note.length);
  return true;
}

}  // namespace halcyra
