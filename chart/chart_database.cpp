/*
 * Reads the whole file into memory, then parses those bytes into the universe, and turns the
 * status of either step into one line of text, empty on success. During the parse an adapter for
 * the reader's notes prints warnings as they come and remembers whether a sector above the limit
 * was met. That flag is read after the parse, so the hint about the size follows the warnings.
 */
#include "chart/chart_database.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "chart/chart_command.h"
#include "chart/chart_diagnostic.h"
#include "universe/database_file.h"
#include "universe/database_reader.h"
#include "universe/reader_notes.h"

namespace halcyra {

namespace {

// The reader's warnings go to err after the file's name; its report of what
// it read is dropped.
class WarningsToErr : public ReaderNotes {
 public:
  WarningsToErr(const std::string& name, std::ostream& err) : name_(name), err_(err) {}

  void Report(std::string_view) override {}
  void Warning(std::string_view line) override {
    ChartDiagnostic(err_) << name_ << ": " << line << '\n';
  }
  void BeyondLimit(std::string_view line, int limit) override {
    ChartDiagnostic(err_) << name_ << ": " << line << " (above sector " << limit
                          << ", the last of --sectors " << limit << ")\n";
    beyondLimit = true;
  }

  bool beyondLimit = false;  // a sector number above the limit was refused

 private:
  const std::string& name_;
  std::ostream& err_;
};

// The system's reason a file could not be opened, in the words the
// companion's messages have always used for the two common ones.
std::string NotOpenedReason(int error) {
  if (error == ENOENT) return "no such file";
  if (error == EISDIR) return "is a directory";
  // An error of 0 carries no system reason, and strerror would describe it as no error at all, so
  // fixed words stand in.
  return error != 0 ? std::strerror(error) : "cannot be opened";
}

std::string FileReason(const DatabaseFileRead& read) {
  switch (read.status) {
    case DatabaseFileStatus::Read:
      return {};
    case DatabaseFileStatus::NotOpened:
      return NotOpenedReason(read.error);
    case DatabaseFileStatus::ReadFailed:
      return std::string("read error: ") + std::strerror(read.error);
    case DatabaseFileStatus::TooLarge:
      // The shift by 20 turns bytes into whole MiB: 8388608 would print as 8.
      return "too large for a database (over " + std::to_string(MaxDatabaseBytes >> 20) + " MiB)";
  }
  return "cannot be read";
}

}  // namespace

std::string LoadChartDatabase(const std::string& name, Universe& universe, std::ostream& err,
                              bool sizeGiven) {
  std::string bytes;
  const std::string reason = FileReason(ReadDatabaseFile(name, bytes));
  if (!reason.empty()) return name + ": " + reason;

  // Cleared only once the bytes are in hand, so a file that cannot be read leaves the universe as
  // it was.
  ClearUniverse(universe);
  WarningsToErr warnings(name, err);
  const DatabaseRead read = ReadDatabase(warnings, universe, bytes);
  // Tested before the outcome, so the hint is also given for a database that is then refused as
  // damaged.
  if (warnings.beyondLimit && !sizeGiven) {
    ChartDiagnostic(err) << name << ": hint: the database names sectors above "
                         << universe.sectorCount << "; give its size with --sectors N (or "
                         << SectorsVariable << "), up to " << MostChartSectors << '\n';
  }
  switch (read.outcome) {
    case DatabaseOutcome::Read:
      return {};
    case DatabaseOutcome::NoHeaderLine:
      return name + ": not a database (no header line)";
    case DatabaseOutcome::Damaged:
      return name + ": damaged: " + read.message;
  }
  return name + ": cannot be read";
}

}  // namespace halcyra
