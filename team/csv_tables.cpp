/*
 * Turns a universe into one CSV table, appended to the caller's string. WriteCsvTable indexes the
 * records once, then hands the index to the writer of the chosen table; the warps need no index. A
 * row is built in a fixed order: FirstField, then Field or TextField, which put the comma in front
 * of themselves, then RowEnd. Nothing ties a header row to its fields but their order, so a column
 * added to one must be added at the same place in the other.
 */
#include "team/csv_tables.h"

#include <charconv>

#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

constexpr std::string_view RowEnd = "\r\n";

// The longest long long takes 20 characters with its sign, so 24 always suffice and the result's
// error code needs no check.
void AppendNumber(std::string& text, long long value) {
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void Field(std::string& text, long long value) {
  text += ',';
  AppendNumber(text, value);
}

// Writes the first field of a row, with no comma before it.
void FirstField(std::string& text, long long value) {
  AppendNumber(text, value);
}

// The bytes are read twice because the opening quote has to be written before the first of them.
// Empty bytes leave just the comma, which is an empty field.
void TextField(std::string& text, std::string_view bytes) {
  text += ',';
  bool quoted = false;
  for (const char c : bytes) {
    if (c == ',' || c == '"' || static_cast<unsigned char>(c) < 32) quoted = true;
  }
  if (quoted) text += '"';
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"') {
      text += "\"\"";
    } else if (code < 0x80) {
      text += c;
    } else {
      // Byte 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte, its low six into the
      // second.
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  if (quoted) text += '"';
}

// A code that is no port class gives an empty field.
std::string_view ClassLetters(int code) {
  return IsPortClass(code) ? PortClassName(code) : std::string_view();
}

void WriteSectors(const Universe& universe, const RecordIndex& index, std::string& text) {
  text += "sector,explored,warp_count,port_class,fighters,space_lane,star_dock,flags,note";
  text += RowEnd;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsSectorSeen(universe, index, s)) continue;
    const SectorRecord& record = universe.sectors[s];
    FirstField(text, s);
    // Explored means that the record holds at least one warp, so a sector can have a row and still
    // show 0 here.
    Field(text, record.warpCount != 0 ? 1 : 0);
    Field(text, record.warpCount);
    TextField(text, ClassLetters(record.portClass));
    Field(text, (record.flags & FlagFighters) != 0 ? 1 : 0);
    Field(text, (record.flags & FlagSpaceLane) != 0 ? 1 : 0);
    Field(text, universe.spaceDock == s ? 1 : 0);
    Field(text, record.flags);
    std::string_view note;
    // Index 0 stands for no note, and the field then stays empty.
    if (index.note[s] != 0) {
      note = std::string_view(universe.notes[index.note[s]].text,
                              universe.notes[index.note[s]].length);
    }
    TextField(text, note);
    text += RowEnd;
  }
}

void WriteWarps(const Universe& universe, std::string& text) {
  text += "from,to,slot,both_ways";
  text += RowEnd;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    const SectorRecord& record = universe.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      const SectorNumber to = record.warps[j];
      // Dropped targets leave a gap in the slots: warps 5, 0, 9 give rows with slots 1 and 3.
      if (to < 1 || to > universe.sectorCount) continue;
      FirstField(text, s);
      Field(text, to);
      Field(text, j);
      Field(text, HasWarp(universe, to, s) ? 1 : 0);
      text += RowEnd;
    }
  }
}

void WritePorts(const Universe& universe, const RecordIndex& index, std::string& text) {
  text += "sector,port_class";
  // Column names run figure by figure, then good by good, as the three loops over the port's
  // figures do below.
  for (const char* figure : {"amount_", "percent_", "second_amount_"}) {
    for (int good = 0; good < GoodsCount; ++good) {
      text += ',';
      text += figure;
      text += GoodLetters[good];
    }
  }
  text += RowEnd;
  // Starts at sector 0, which the sectors table leaves out.
  for (int s = 0; s <= universe.sectorCount; ++s) {
    const PortRecord* port = PortOf(universe, index, s);
    if (port == nullptr) continue;
    FirstField(text, s);
    TextField(text, ClassLetters(universe.sectors[s].portClass));
    for (const std::int16_t amount : port->amounts) Field(text, amount);
    for (const std::uint8_t percent : port->percents) Field(text, percent);
    for (const std::int16_t amount : port->secondAmounts) Field(text, amount);
    text += RowEnd;
  }
}

void WriteNotes(const Universe& universe, const RecordIndex& index, std::string& text) {
  text += "sector,text";
  text += RowEnd;
  for (int s = 0; s <= universe.sectorCount; ++s) {
    if (index.note[s] == 0) continue;
    const NoteRecord& note = universe.notes[index.note[s]];
    FirstField(text, s);
    TextField(text, std::string_view(note.text, note.length));
    text += RowEnd;
  }
}

}  // namespace

// The match is exact, so "Sectors" with a capital gives nothing.
std::optional<CsvTable> CsvTableNamed(std::string_view name) {
  if (name == "sectors") return CsvTable::Sectors;
  if (name == "warps") return CsvTable::Warps;
  if (name == "ports") return CsvTable::Ports;
  if (name == "notes") return CsvTable::Notes;
  return std::nullopt;
}

void WriteCsvTable(const Universe& universe, CsvTable table, std::string& text) {
  RecordIndex index;
  IndexRecords(universe, index);
  switch (table) {
    case CsvTable::Sectors:
      WriteSectors(universe, index, text);
      break;
    case CsvTable::Warps:
      WriteWarps(universe, text);
      break;
    case CsvTable::Ports:
      WritePorts(universe, index, text);
      break;
    case CsvTable::Notes:
      WriteNotes(universe, index, text);
      break;
  }
}

}  // namespace halcyra
