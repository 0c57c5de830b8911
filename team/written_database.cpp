/*
 * Checks a database text by a round trip and puts it on disk. ReadBackDatabase reads it into a
 * fresh universe, counts the refused records and compares the text written again;
 * WriteDatabaseFile shares no state with it.
 */
#include "team/written_database.h"

#include <memory>
#include <string_view>

#include "universe/database_reader.h"
#include "universe/database_writer.h"
#include "universe/reader_notes.h"

namespace halcyra {

namespace {

// Counts the reader's refusals of notes and ports for a full table.
class RefusalCount : public ReaderNotes {
 public:
  void Report(std::string_view) override {}
  void Warning(std::string_view line) override {
    // The match is on the start of the reader's warning, so rewording that warning would leave the
    // count at 0.
    if (line.starts_with("Too many notes")) ++notes;
    if (line.starts_with("Too many ports")) ++ports;
  }

  int notes = 0;
  int ports = 0;
};

}  // namespace

DatabaseReadBack ReadBackDatabase(const std::string& text, int sectorCount) {
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, sectorCount);
  RefusalCount refusals;
  const DatabaseRead read = ReadDatabase(refusals, *universe, text);
  DatabaseReadBack back;
  back.notesRefused = refusals.notes;
  back.portsRefused = refusals.ports;
  // After a failed read, same stays false.
  if (read.outcome == DatabaseOutcome::Read) {
    std::string again;
    WriteDatabaseText(*universe, again);
    back.same = again == text;
  }
  return back;
}

FileResult WriteDatabaseFile(const std::string& text, const std::string& name,
                             ReadOnlyFiles readOnly) {
  ReplacedFile file;
  FileResult result = file.Open(name, true, readOnly);
  // Each step runs only if the one before succeeded, so the first failure is returned and a failed
  // write is never committed.
  if (result.ok()) result = file.Write(text);
  if (result.ok()) result = file.Commit();
  return result;
}

}  // namespace halcyra
