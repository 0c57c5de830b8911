#include "universe/database_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "universe/database_file.h"
#include "universe/port_classes.h"
#include "universe/reader_notes.h"

namespace halcyra {

namespace {

constexpr std::string_view HeaderLine = "::Corvantis Data file::";
constexpr std::string_view MarkerLine = "Sector data starts here...";
constexpr int SpaceDockLabelLength = 12;
constexpr char EndOfFileMark = 26;  // Ctrl-Z
constexpr std::size_t NoteSectorColumns = 5;
constexpr std::size_t NoteTextColumn = 7;  // columns count from 1

// The bytes of the file up to its end (or its first Ctrl-Z), and how far the
// reader has got.
struct DatabaseText {
  std::string_view bytes;
  std::size_t position = 0;
  std::size_t significantEnd = 0;  // one past the last character above code 32
  int highestSector = 0;           // the highest sector number named so far
};

// Notes that the file names sector (any number read as one).
void NameSector(DatabaseText& text, int sector) {
  if (sector > text.highestSector) text.highestSector = sector;
}

bool IsSpacing(char c) {
  return static_cast<unsigned char>(c) <= 32;
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool AtEnd(const DatabaseText& text) {
  return text.position >= text.bytes.size();
}

int LineNumberAt(const DatabaseText& text) {
  int line = 1;
  for (std::size_t i = 0; i < text.position && i < text.bytes.size(); ++i) {
    const char c = text.bytes[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= text.bytes.size() || text.bytes[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

// Thrown where the reader cannot go on; ReadDatabase turns it into its result.
struct Damage {
  int line;
  std::string_view what;
};

[[noreturn]] void FailInDatabase(const DatabaseText& text, std::string_view what) {
  throw Damage{LineNumberAt(text), what};
}

std::string Numbered(std::string_view what, long long number) {
  return std::string(what) + std::to_string(number);
}

void SkipChars(DatabaseText& text, int count) {
  text.position = std::min(text.bytes.size(), text.position + static_cast<std::size_t>(count));
}

// Reads the next number, skipping every character of code 0..32 before it;
// reads 0 when the file has ended. A number above highest (at least 32767)
// or below -32768 is out of range.
int ReadNumberUpTo(DatabaseText& text, int highest) {
  while (!AtEnd(text) && IsSpacing(text.bytes[text.position])) ++text.position;
  if (AtEnd(text)) return 0;
  const std::size_t start = text.position;
  while (!AtEnd(text) && !IsSpacing(text.bytes[text.position])) ++text.position;
  long long value = 0;
  if (!ParseWholeNumber(text.bytes.substr(start, text.position - start), value)) {
    text.position = start;
    FailInDatabase(text, "not a number");
  }
  if (value < -32768 || value > highest) {
    text.position = start;
    FailInDatabase(text, "number out of range");
  }
  return static_cast<int>(value);
}

// A number of 16 bits, as every field but the sector numbers and counts.
std::int16_t ReadNumber(DatabaseText& text) {
  return static_cast<std::int16_t>(ReadNumberUpTo(text, 32767));
}

// A sector number or a count, up to the widest the universe's rules take:
// of 16 bits in the menu's, as it has always been; up to the largest sector
// number in the exact ones, so that a sector above the universe's last is
// refused by name rather than as damage.
int ReadSectorNumber(DatabaseText& text, const Universe& universe) {
  return ReadNumberUpTo(text, universe.rules.widestSectorNumber);
}

// Whether the character right after the last one read ends the line (or the
// file ends there).
bool AtLineEnd(const DatabaseText& text) {
  return AtEnd(text) || IsLineEnd(text.bytes[text.position]);
}

// Reads and drops the rest of the line, its line end included.
void DropRestOfLine(DatabaseText& text) {
  while (!AtEnd(text) && !IsLineEnd(text.bytes[text.position])) ++text.position;
  if (AtEnd(text)) return;
  if (text.bytes[text.position] == '\r') {
    ++text.position;
    if (!AtEnd(text) && text.bytes[text.position] == '\n') ++text.position;
  } else {
    ++text.position;
  }
}

// Reads the rest of the line whole, at most MaxTextLength characters of it.
std::string_view ReadWholeLine(DatabaseText& text) {
  const std::size_t start = text.position;
  while (!AtEnd(text) && !IsLineEnd(text.bytes[text.position])) ++text.position;
  const std::size_t length = std::min(text.position - start, MaxTextLength);
  DropRestOfLine(text);
  return text.bytes.substr(start, length);
}

bool InSectorRange(const Universe& universe, int value) {
  return value >= 0 && value <= universe.sectorCount;
}

// Tells notes of a refused number: as beyond the limit when it is above the
// universe's last sector, as a plain warning otherwise.
void WarnOfSector(ReaderNotes& notes, const Universe& universe, const std::string& line,
                  int number) {
  if (number > universe.sectorCount) {
    notes.BeyondLimit(line, universe.sectorCount);
  } else {
    notes.Warning(line);
  }
}

void ReadSpaceDockLine(ReaderNotes& notes, Universe& universe, DatabaseText& text) {
  SkipChars(text, SpaceDockLabelLength);
  const int dock = ReadSectorNumber(text, universe);
  NameSector(text, dock);
  DropRestOfLine(text);
  universe.spaceDock = 0;
  if (!InSectorRange(universe, dock)) {
    WarnOfSector(notes, universe, Numbered("bad Space Dock sector ", dock), dock);
  } else {
    universe.spaceDock = dock;
  }
  if (universe.spaceDock == 0) {
    notes.Report("Space Dock location unknown");
  } else {
    notes.Report(Numbered("Space Dock location ", universe.spaceDock));
  }
}

void ReadNotesSection(ReaderNotes& notes, Universe& universe, DatabaseText& text) {
  const int count = ReadSectorNumber(text, universe);
  DropRestOfLine(text);
  // A note's record looked up by sector rather than by a scan of the
  // records: there may be thousands. A sector has one record at most, so
  // this is the record a scan would find.
  std::vector<int> noteOf(static_cast<std::size_t>(universe.sectorCount) + 1, 0);
  for (int i = 0; i < count; ++i) {
    const std::string_view line = ReadWholeLine(text);
    const NoteSector parsed = ParseNoteSector(line.substr(0, NoteSectorColumns));
    if (!parsed.noDigit) NameSector(text, parsed.number);
    if (parsed.noDigit || parsed.number > universe.sectorCount) {
      if (parsed.noDigit) {
        notes.Warning("Error with note " + std::string(line));
      } else {
        WarnOfSector(notes, universe, "Error with note " + std::string(line), parsed.number);
      }
      continue;
    }
    int record = noteOf[parsed.number];
    if (record == 0) {
      if (universe.noteCount >= NoteLimit(universe)) {
        notes.Warning("Too many notes.  Can't record information");
        continue;
      }
      AddNoteRecord(universe);
      record = universe.noteCount;
      noteOf[parsed.number] = record;
    }
    NoteRecord& note = universe.notes[record];
    note.sector = static_cast<SectorNumber>(parsed.number);
    const std::string_view noteText = line.size() >= NoteTextColumn
                                          ? line.substr(NoteTextColumn - 1, NoteTextLength)
                                          : std::string_view();
    note.length = static_cast<std::uint8_t>(noteText.size());
    std::copy(noteText.begin(), noteText.end(), note.text);
  }
  notes.Report(Numbered("Info for ", universe.noteCount) + " notes ");
}

void ReadPortsSection(ReaderNotes& notes, Universe& universe, DatabaseText& text) {
  const int count = ReadSectorNumber(text, universe);
  DropRestOfLine(text);
  // As for the notes: looked up by sector.
  std::vector<int> portOf(static_cast<std::size_t>(universe.sectorCount) + 1, 0);
  for (int i = 0; i < count; ++i) {
    PortRecord port{};
    port.sector = ReadSectorNumber(text, universe);
    NameSector(text, port.sector);
    for (auto& amount : port.amounts) amount = ReadNumber(text);
    bool percentsValid = true;
    if (!AtLineEnd(text)) {
      for (auto& percent : port.percents) {
        const std::int16_t value = ReadNumber(text);
        percentsValid = percentsValid && value >= 0 && value <= 100;
        percent = static_cast<std::uint8_t>(value);
      }
      if (!AtLineEnd(text)) {
        for (auto& amount : port.secondAmounts) amount = ReadNumber(text);
      } else {
        std::copy(std::begin(port.amounts), std::end(port.amounts), port.secondAmounts);
      }
    } else {
      std::copy(std::begin(port.amounts), std::end(port.amounts), port.secondAmounts);
    }
    DropRestOfLine(text);
    if (!InSectorRange(universe, port.sector) || !percentsValid) {
      WarnOfSector(notes, universe, Numbered("bad data for port in sector ", port.sector),
                   port.sector);
      continue;
    }
    int record = portOf[port.sector];
    if (record == 0) {
      if (universe.portCount >= PortLimit(universe)) {
        notes.Warning("Too many ports.  Can't record information");
        continue;
      }
      AddPortRecord(universe);
      record = universe.portCount;
      portOf[port.sector] = record;
    }
    universe.ports[record] = port;
  }
  notes.Report(Numbered("Info for ", universe.portCount) + " ports");
}

void ReadSectorSection(ReaderNotes& notes, Universe& universe, DatabaseText& text) {
  int sectorsRead = 0;
  int portsRead = 0;
  const std::string_view marker = ReadWholeLine(text);
  if (marker != MarkerLine) {
    notes.Warning("Sector data missing?  Found " + std::string(marker));
  } else {
    // Only blanks and line ends left: the sector lines are over.
    while (text.position < text.significantEnd) {
      const int s = ReadSectorNumber(text, universe);
      NameSector(text, s);
      const std::int16_t warpCount = ReadNumber(text);
      if (!InSectorRange(universe, s)) {
        WarnOfSector(notes, universe, Numbered("bad sector number ", s), s);
        DropRestOfLine(text);
        continue;
      }
      if (warpCount < 0 || warpCount > MaxWarps) {
        notes.Warning(Numbered("bad warp count for sector ", s));
        DropRestOfLine(text);
        continue;
      }
      ++sectorsRead;
      SectorRecord& sector = universe.sectors[s];
      sector.warpCount = static_cast<std::uint8_t>(warpCount);
      for (int j = 1; j <= warpCount; ++j) {
        const int w = ReadSectorNumber(text, universe);
        NameSector(text, w);
        if (w >= 1 && w <= universe.sectorCount) {
          sector.warps[j] = w;
        } else {
          WarnOfSector(notes, universe, Numbered("bad data for sector ", s), w);
        }
      }
      const std::int16_t portClass = ReadNumber(text);
      if (portClass != NoPort && !IsPortClass(portClass)) {
        notes.Warning(Numbered("bad port class for sector ", s));
        sector.portClass = NoPort;
      } else {
        sector.portClass = static_cast<std::int8_t>(portClass);
      }
      if (sector.portClass != NoPort) ++portsRead;
      sector.flags = ReadNumber(text);
      DropRestOfLine(text);
    }
  }
  notes.Report(Numbered("Finished reading ", sectorsRead) + Numbered(" sectors, ", portsRead) +
               " ports.");
}

}  // namespace

NoteSector ParseNoteSector(std::string_view line) {
  NoteSector result{0, true};
  for (const char c : line) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    result.number = result.number * 10 + (c - '0');
    result.noDigit = false;
  }
  return result;
}

DatabaseRead ReadDatabase(ReaderNotes& notes, Universe& universe, std::string_view bytes) {
  DatabaseText text;
  text.bytes = bytes.substr(0, bytes.find(EndOfFileMark));
  text.significantEnd = text.bytes.size();
  while (text.significantEnd > 0 && IsSpacing(text.bytes[text.significantEnd - 1])) {
    --text.significantEnd;
  }
  if (ReadWholeLine(text) != HeaderLine) return {DatabaseOutcome::NoHeaderLine, 0, {}};
  try {
    ReadSpaceDockLine(notes, universe, text);
    ReadNotesSection(notes, universe, text);
    ReadPortsSection(notes, universe, text);
    ReadSectorSection(notes, universe, text);
  } catch (const Damage& damage) {
    return {
        DatabaseOutcome::Damaged, damage.line,
        std::string(damage.what) + " in the database file at line " + std::to_string(damage.line),
        text.highestSector};
  }
  IndexWarps(universe);
  return {DatabaseOutcome::Read, 0, {}, text.highestSector};
}

void ReadDatabase(Console& console, Universe& universe, std::string_view bytes) {
  ConsoleReaderNotes notes(console);
  const DatabaseRead read = ReadDatabase(notes, universe, bytes);
  switch (read.outcome) {
    case DatabaseOutcome::Read:
      return;
    case DatabaseOutcome::NoHeaderLine:
      WriteLine(console, "This is not a corvantis database file!");
      EndProgram();
    case DatabaseOutcome::Damaged:
      Fatal(read.message);
  }
}

void LoadDatabase(Console& console, Universe& universe, std::string& dataFileName) {
  std::string name = dataFileName;
  if (name.empty()) {
    WriteLine(console, "Hit carriage return if data base hasn't been generated yet.");
    Write(console, "Name of data file?  ");
    // One character more than a kept text, to tell a name that is too long.
    ReadAnswerLine(console, name, MaxTextLength + 1);
  }
  if (name.empty()) {
    WriteLine(console, "Okay, initializing with empty space.");
    return;
  }
  std::string bytes;
  // A name longer than any kept text is refused whole: cut short, it could
  // name another file.
  const DatabaseFileRead file = name.size() > MaxTextLength
                                    ? DatabaseFileRead{DatabaseFileStatus::NotOpened, ENAMETOOLONG}
                                    : ReadDatabaseFile(name, bytes);
  switch (file.status) {
    case DatabaseFileStatus::Read:
      break;
    case DatabaseFileStatus::NotOpened:
      Write(console, "Sorry, there seems to be a problem finding the file ");
      WriteLine(console, std::string_view(name).substr(0, MaxTextLength));
      WriteLine(console,
                "Does it really exist?  Have you misspelled it?  Wrong default directory?");
      WriteLine(console, "Anyway, I'm not sure where to go from here, so I'm giving up.");
      WriteLine(console, "Sorry about that, but hey, if you can't control your files...");
      EndProgram();
    case DatabaseFileStatus::ReadFailed: {
      const int reason = file.error;
      std::string message = "read error on the database file " + name;
      if (reason != 0) message += std::string(": ") + std::strerror(reason);
      Fatal(message);
    }
    case DatabaseFileStatus::TooLarge:
      Fatal("the database file " + name + " is too large (more than " +
            std::to_string(MaxDatabaseBytes >> 20) + " MiB)");
  }
  const std::size_t dot = name.find('.');
  dataFileName = dot == std::string::npos ? std::string() : name.substr(0, dot);
  ReadDatabase(console, universe, bytes);
}

}  // namespace halcyra
