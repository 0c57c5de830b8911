/*
 * Builds the export in the caller's JsonOutput and sends nothing to a stream. The records are
 * indexed first, because a sector can count as seen through a warp into it, a port or a note
 * alone, without being explored. Sectors, ports and notes then follow as three arrays.
 */
#include "chart/writers/export_answers.h"

#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// Enough for a sector line with six warps, or a port line.
constexpr std::size_t ExportBytesPerSector = 200;

// The array must hold at least GoodsCount values, in the order of GoodLetters.
void WriteGoods(JsonOutput& json, std::string_view key, const std::int16_t* values) {
  JsonKey(json, key);
  JsonBeginObject(json);
  for (int good = 0; good < GoodsCount; ++good) {
    JsonKey(json, std::string_view(&GoodLetters[good], 1));
    JsonNumber(json, values[good]);
  }
  JsonEnd(json);
}

void WriteSector(JsonOutput& json, const Universe& universe, int sector) {
  const SectorRecord& record = universe.sectors[sector];
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sector");
  JsonNumber(json, sector);
  JsonKey(json, "explored");
  // Explored means that warps are stored; a sector known only through other records is written
  // with false and an empty warp list.
  JsonBool(json, record.warpCount != 0);
  JsonKey(json, "warps");
  // Warp slots are numbered from 1, so the list starts one past the beginning of the array.
  JsonSectors(json, record.warps + 1, record.warpCount);
  JsonKey(json, "port_class");
  JsonPortClass(json, record.portClass);
  JsonKey(json, "port_class_code");
  JsonNumber(json, record.portClass);
  // The raw number goes out beside the names because the names can lose bits: flags of 16384 give
  // an empty marks list.
  JsonKey(json, "flags");
  JsonNumber(json, record.flags);
  JsonKey(json, "marks");
  JsonMarks(json, record.flags);
  JsonEnd(json);
}

void WritePort(JsonOutput& json, const PortRecord& port) {
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sector");
  JsonNumber(json, port.sector);
  WriteGoods(json, "amounts", port.amounts);
  JsonKey(json, "percents");
  JsonBeginObject(json);
  for (int good = 0; good < GoodsCount; ++good) {
    JsonKey(json, std::string_view(&GoodLetters[good], 1));
    JsonNumber(json, port.percents[good]);
  }
  JsonEnd(json);
  WriteGoods(json, "second_amounts", port.secondAmounts);
  JsonEnd(json);
}

// The record of sector 0 is zeroed storage until a database line names it.
bool SectorZeroWritten(const Universe& universe) {
  const SectorRecord& record = universe.sectors[0];
  // A database line that leaves all three at zero cannot be told from no line, so sector 0 is then
  // left out.
  return record.warpCount != 0 || record.portClass != 0 || record.flags != 0;
}

}  // namespace

void WriteExport(const Universe& universe, JsonOutput& json) {
  RecordIndex index;
  IndexRecords(universe, index);
  // A size estimate to spare regrowth, not a limit: 5000 sectors reserve 200 * 5001 = 1000200
  // bytes on top of the text already there.
  json.text.reserve(json.text.size() + ExportBytesPerSector * (universe.sectorCount + 1));
  JsonBeginObject(json);
  JsonKey(json, "star_dock");
  JsonSectorOrNull(json, universe.spaceDock);

  JsonKey(json, "sectors");
  JsonBeginArray(json);
  if (SectorZeroWritten(universe)) WriteSector(json, universe, 0);
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (IsSectorSeen(universe, index, s)) WriteSector(json, universe, s);
  }
  JsonEnd(json);

  JsonKey(json, "ports");
  JsonBeginArray(json);
  // Ports, like the notes below, are stored from index 1, so the count itself is the last valid
  // index.
  for (int p = 1; p <= universe.portCount; ++p) WritePort(json, universe.ports[p]);
  JsonEnd(json);

  JsonKey(json, "notes");
  JsonBeginArray(json);
  for (int n = 1; n <= universe.noteCount; ++n) {
    const NoteRecord& note = universe.notes[n];
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, note.sector);
    JsonKey(json, "text");
    // The stored length bounds the note, so blanks at its end are kept and no terminator is
    // needed.
    JsonString(json, std::string_view(note.text, note.length));
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
}

}  // namespace halcyra
