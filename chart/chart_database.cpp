#include "chart/chart_database.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "chart/chart_command.h"
#include "chart/chart_diagnostic.h"
#include "universe/database_file.h"
#include "universe/database_reader.h"
#include "universe/reader_notes.h"

namespace halcyra {

namespace {

// The reader's first warnings go to err after the file's name, the rest
// are counted; its report of what it read is dropped.
class WarningsToErr : public ReaderNotes {
 public:
  WarningsToErr(const std::string& name, std::ostream& err) : name_(name), err_(err) {}

  void Report(std::string_view) override {}
  void Warning(std::string_view line) override {
    if (++warnings <= ShownWarnings) ChartDiagnostic(err_) << name_ << ": " << line << '\n';
  }
  void BeyondLimit(std::string_view line, int limit) override {
    ++beyondLimit;
    if (++warnings <= ShownWarnings) {
      ChartDiagnostic(err_) << name_ << ": " << line << " (above sector " << limit
                            << ", the last of --sectors " << limit << ")\n";
    }
  }

  int warnings = 0;     // every warning, those shown included
  int beyondLimit = 0;  // of them, sector numbers above the limit

 private:
  const std::string& name_;
  std::ostream& err_;
};

// Drops everything the reader tells.
class Unheard : public ReaderNotes {
 public:
  void Report(std::string_view) override {}
  void Warning(std::string_view) override {}
};

// The system's reason a file could not be opened, in the words the
// companion's messages have always used for the two common ones.
std::string NotOpenedReason(int error) {
  if (error == ENOENT) return "no such file";
  if (error == EISDIR) return "is a directory";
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
      return "too large for a database (over " + std::to_string(MaxDatabaseBytes >> 20) + " MiB)";
  }
  return "cannot be read";
}

}  // namespace

std::string ReadChartDatabaseFile(const std::string& name, std::string& bytes) {
  const std::string reason = FileReason(ReadDatabaseFile(name, bytes));
  return reason.empty() ? std::string() : name + ": " + reason;
}

int SizeForDatabase(std::string_view bytes) {
  // Read at the largest size, where every sector number is taken, for the
  // highest it names.
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, LargestSectorCount, ExactRules);
  Unheard unheard;
  const int highest = ReadDatabase(unheard, *universe, bytes).highestSector;
  return std::clamp(highest, MaxSector, LargestSectorCount);
}

std::string LoadChartDatabase(const std::string& name, std::string_view bytes, Universe& universe,
                              std::ostream& err, bool sizeGiven) {
  ClearUniverse(universe);
  WarningsToErr warnings(name, err);
  const DatabaseRead read = ReadDatabase(warnings, universe, bytes);
  if (warnings.warnings > ShownWarnings) {
    ChartDiagnostic(err) << name << ": and " << warnings.warnings - ShownWarnings
                         << " more lines refused like these (" << warnings.warnings << " in all)\n";
  }
  if (warnings.beyondLimit > 0 && sizeGiven && universe.sectorCount < LargestSectorCount) {
    const int needed = std::min(read.highestSector, LargestSectorCount);
    ChartDiagnostic(err) << name << ": hint: the database names sectors up to " << needed
                         << "; give its size with --sectors " << needed << " (or "
                         << SectorsVariable << "), or no size to read it at " << needed << '\n';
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

std::string LoadChartDatabase(const std::string& name, Universe& universe, std::ostream& err,
                              bool sizeGiven) {
  std::string bytes;
  std::string failure = ReadChartDatabaseFile(name, bytes);
  if (!failure.empty()) return failure;
  return LoadChartDatabase(name, bytes, universe, err, sizeGiven);
}

}  // namespace halcyra
