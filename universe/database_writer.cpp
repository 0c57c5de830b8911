/*
 * Serializes a universe by appending to one string, in a fixed order: the header and dock line,
 * the counted notes, the counted ports, then the sector lines. Note and port records are taken
 * from slot 1 up to their counts, while sectors start at 0. Nothing is cleared first, so text
 * already in the string stays in front.
 */
#include "universe/database_writer.h"

#include <charconv>

namespace halcyra {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr int NoteSectorColumns = 5;

void AppendNumber(std::string& text, long long value) {
  // A 64-bit value needs at most 20 characters with its sign, so to_chars has room and its error
  // code is not looked at.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

void AppendNumbers(std::string& text, const std::int16_t* values) {
  for (int i = 0; i < 3; ++i) {
    text += ' ';
    AppendNumber(text, values[i]);
  }
}

bool IsCleared(const SectorRecord& record, int sector) {
  // Zeroed storage for sector 0, which clearing leaves alone.
  const int clearedClass = sector == 0 ? 0 : NoPort;
  // Sector 0 with class NoPort is therefore written, while sector 7 with no warps, NoPort and no
  // flags is skipped.
  return record.warpCount == 0 && record.portClass == clearedClass && record.flags == 0;
}

// Sector 8 with warps 3 and 13, class 2 and flags 0 becomes "8 2 3 13 2 0".
void AppendSectorLine(std::string& text, const SectorRecord& record, int sector) {
  AppendNumber(text, sector);
  text += ' ';
  AppendNumber(text, record.warpCount);
  // A slot holding 0 was refused when it was read; reading it again refuses
  // it again and leaves the slot as it was.
  for (int j = 1; j <= record.warpCount; ++j) {
    text += ' ';
    AppendNumber(text, record.warps[j]);
  }
  text += ' ';
  AppendNumber(text, record.portClass);
  text += ' ';
  AppendNumber(text, record.flags);
  text += LineEnd;
}

}  // namespace

void WriteDatabaseText(const Universe& universe, std::string& text) {
  text += "::Corvantis Data file::";
  text += LineEnd;
  text += "Space Dock: ";  // a label of 12 characters
  AppendNumber(text, universe.spaceDock);
  text += LineEnd;

  AppendNumber(text, universe.noteCount);
  text += LineEnd;
  for (int n = 1; n <= universe.noteCount; ++n) {
    const NoteRecord& note = universe.notes[n];
    // The sector in columns 1-5, a blank, the text from column 7.
    std::string sector = std::to_string(note.sector);
    // Sector 12 gets three blanks in front. The subtraction is unsigned, so it relies on numbers
    // of at most five characters.
    text.append(static_cast<std::size_t>(NoteSectorColumns) - sector.size(), ' ');
    text += sector;
    text += ' ';
    text.append(note.text, note.length);
    text += LineEnd;
  }

  AppendNumber(text, universe.portCount);
  text += LineEnd;
  for (int p = 1; p <= universe.portCount; ++p) {
    const PortRecord& port = universe.ports[p];
    AppendNumber(text, port.sector);
    AppendNumbers(text, port.amounts);
    for (const std::uint8_t percent : port.percents) {
      text += ' ';
      AppendNumber(text, percent);
    }
    AppendNumbers(text, port.secondAmounts);
    text += LineEnd;
  }

  text += "Sector data starts here...";
  text += LineEnd;
  for (int s = 0; s <= universe.sectorCount; ++s) {
    const SectorRecord& record = universe.sectors[s];
    if (!IsCleared(record, s)) AppendSectorLine(text, record, s);
  }
}

}  // namespace halcyra
