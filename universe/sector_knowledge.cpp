#include "universe/sector_knowledge.h"

#include <algorithm>

namespace halcyra {

void IndexRecords(const Universe& universe, RecordIndex& index) {
  for (int s = 0; s <= MaxSector; ++s) {
    index.port[s] = 0;
    index.note[s] = 0;
  }
  // Taken in ascending order, the highest record of a sector wins, as in
  // FindPort and FindNote.
  for (int p = 1; p <= universe.portCount; ++p) {
    const int sector = universe.ports[p].sector;
    if (sector >= 0 && sector <= MaxSector) index.port[sector] = static_cast<std::int16_t>(p);
  }
  for (int n = 1; n <= universe.noteCount; ++n) {
    const int sector = universe.notes[n].sector;
    if (sector >= 0 && sector <= MaxSector) index.note[sector] = static_cast<std::uint8_t>(n);
  }
}

const PortRecord* PortOf(const Universe& universe, const RecordIndex& index, int sector) {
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
  out.count = 0;
  for (int j = 1; j <= record.warpCount; ++j) {
    const SectorNumber to = record.warps[j];
    if (to < 1 || to > MaxSector) continue;
    if (std::find(out.sectors, out.sectors + out.count, to) != out.sectors + out.count) continue;
    out.sectors[out.count++] = to;
  }
}

void WarpsIn(const Universe& universe, int sector, SectorList& in) {
  const IncomingWarps& incoming = universe.incoming;
  in.count = 0;
  // The sources are ascending, a source once per warp into the sector.
  for (int i = incoming.start[sector]; i < incoming.start[sector + 1]; ++i) {
    const SectorNumber from = incoming.from[i];
    if (in.count > 0 && in.sectors[in.count - 1] == from) continue;
    in.sectors[in.count++] = from;
  }
}

bool NoteOf(const Universe& universe, int sector, std::string_view& text) {
  const int record = FindNote(universe, sector);
  if (record == 0) {
    text = {};
    return false;
  }
  const NoteRecord& note = universe.notes[record];
  text = std::string_view(note.text, note.length);
  return true;
}

}  // namespace halcyra
