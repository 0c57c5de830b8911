#include "chart/chart_database.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_diagnostic.h"
#include "universe/database_file.h"
#include "universe/database_reader.h"
#include "universe/reader_notes.h"

namespace halcyra {

namespace {

// The reader's first warnings, kept to be written once the reading is
// over, and the count of all; its report of what it read is dropped.
class KeptWarnings : public ReaderNotes {
 public:
  void Report(std::string_view) override {}
  void Warning(std::string_view line) override { Keep(line, 0); }
  void BeyondLimit(std::string_view line, int limit) override {
    ++beyondLimit;
    Keep(line, limit);
  }

  // Writes the warnings kept after the file's name, those about sectors
  // above the limit naming it, then one line counting those left out.
  void Write(const std::string& name, std::ostream& err) const {
    for (const Kept& kept : kept_) {
      ChartDiagnostic(err) << name << ": " << kept.line;
      if (kept.limit != 0) {
        err << " (above sector " << kept.limit << ", the last of --sectors " << kept.limit << ")";
      }
      err << '\n';
    }
    if (warnings > ShownWarnings) {
      ChartDiagnostic(err) << name << ": and " << warnings - ShownWarnings
                           << " more lines refused like these (" << warnings << " in all)\n";
    }
  }

  int warnings = 0;     // every warning, those kept included
  int beyondLimit = 0;  // of them, sector numbers above the limit

 private:
  struct Kept {
    std::string line;
    int limit;  // the limit a sector number was above, or 0
  };

  void Keep(std::string_view line, int limit) {
    if (++warnings <= ShownWarnings) kept_.push_back({std::string(line), limit});
  }

  std::vector<Kept> kept_;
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
  // An error of 0 carries no system reason, and strerror would describe it as no error at all, so
  // fixed words stand in.
  return error != 0 ? std::strerror(error) : "cannot be opened";
}

// Returns the highest number that begins a line of the sector data (0 when
// there is none): a quick look, before the database is read, at whether it
// is larger than the menu program's universe.
int HighestSectorLine(std::string_view bytes) {
  constexpr std::string_view Marker = "Sector data starts here...";
  std::size_t at = bytes.find(Marker);
  if (at == std::string_view::npos) return 0;
  at += Marker.size();
  long long highest = 0;
  while (at < bytes.size()) {
    while (at < bytes.size() &&
           (bytes[at] == '\r' || bytes[at] == '\n' || bytes[at] == ' ' || bytes[at] == '\t')) {
      ++at;
    }
    long long number = 0;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' &&
           number <= LargestSectorCount) {
      number = number * 10 + (bytes[at++] - '0');
    }
    highest = std::max(highest, number);
    const std::size_t end = bytes.find_first_of("\r\n", at);
    at = end == std::string_view::npos ? bytes.size() : end;
  }
  return static_cast<int>(highest);
}

// Writes the warnings of a read, and the hint of a size given too small;
// returns what LoadChartDatabase returns.
std::string ReadOutcome(const std::string& name, const DatabaseRead& read,
                        const KeptWarnings& warnings, const Universe& universe, std::ostream& err,
                        bool sizeGiven) {
  warnings.Write(name, err);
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

}  // namespace

std::string ReadChartDatabaseFile(const std::string& name, std::string& bytes) {
  const std::string reason = FileReadReason(
      ReadDatabaseFile(name, bytes),
      "too large for a database (over " + std::to_string(MaxDatabaseBytes >> 20) + " MiB)");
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
  auto warnings = std::make_unique<KeptWarnings>();
  if (!sizeGiven && HighestSectorLine(bytes) > MaxSector) {
    // Plainly larger than the menu's universe: read once at the largest
    // size, then kept at the highest sector it names.
    SizeUniverse(universe, LargestSectorCount, ExactRules);
    const DatabaseRead read = ReadDatabase(*warnings, universe, bytes);
    const int sectors = std::clamp(read.highestSector, MaxSector, LargestSectorCount);
    if (read.outcome == DatabaseOutcome::Read && sectors > MaxSector) {
      if (sectors < LargestSectorCount) ShrinkUniverse(universe, sectors);
      WriteSizeNote(name, "read", sectors, err);
      return ReadOutcome(name, read, *warnings, universe, err, false);
    }
    // Otherwise read as any other, below.
    warnings = std::make_unique<KeptWarnings>();
  }
  if (!sizeGiven && (universe.sectorCount != MaxSector || universe.rules != MenuRules)) {
    SizeUniverse(universe, MaxSector);
  }
  ClearUniverse(universe);
  DatabaseRead read = ReadDatabase(*warnings, universe, bytes);
  if (!sizeGiven) {
    // At the menu's size a number above 32767 damages the file: the highest
    // sector named is then found at the largest size.
    int sectors = MaxSector;
    if (read.outcome == DatabaseOutcome::Damaged) {
      sectors = SizeForDatabase(bytes);
    } else if (read.outcome == DatabaseOutcome::Read) {
      sectors = std::clamp(read.highestSector, MaxSector, LargestSectorCount);
    }
    if (sectors != MaxSector) {
      WriteSizeNote(name, "read", sectors, err);
      SizeUniverse(universe, sectors);
      warnings = std::make_unique<KeptWarnings>();
      read = ReadDatabase(*warnings, universe, bytes);
    }
  }
  return ReadOutcome(name, read, *warnings, universe, err, sizeGiven);
}

std::string LoadChartDatabase(const std::string& name, Universe& universe, std::ostream& err,
                              bool sizeGiven) {
  std::string bytes;
  std::string failure = ReadChartDatabaseFile(name, bytes);
  if (!failure.empty()) return failure;
  return LoadChartDatabase(name, bytes, universe, err, sizeGiven);
}

std::string LoadChartDatabases(std::span<const std::string> names, int sectors, bool sizeGiven,
                               std::vector<std::unique_ptr<Universe>>& universes,
                               std::ostream& err) {
  universes.clear();
  std::vector<std::string> contents(names.size());
  int common = MaxSector;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string failure = ReadChartDatabaseFile(names[i], contents[i]);
    if (!failure.empty()) return failure;
    auto universe = std::make_unique<Universe>();
    SizeUniverse(*universe, sizeGiven ? sectors : MaxSector);
    failure = LoadChartDatabase(names[i], contents[i], *universe, err, sizeGiven);
    if (!failure.empty()) return failure;
    common = std::max(common, universe->sectorCount);
    universes.push_back(std::move(universe));
  }
  if (sizeGiven) return {};
  // Those read smaller than the largest are read again at its size; their
  // warnings were told already.
  std::ostringstream told;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (universes[i]->sectorCount == common) continue;
    SizeUniverse(*universes[i], common);
    std::string failure = LoadChartDatabase(names[i], contents[i], *universes[i], told, true);
    if (!failure.empty()) return failure;
  }
  return {};
}

std::string FileReadReason(const DatabaseFileRead& read, const std::string& tooLarge) {
  switch (read.status) {
    case DatabaseFileStatus::Read:
      return {};
    case DatabaseFileStatus::NotOpened:
      return NotOpenedReason(read.error);
    case DatabaseFileStatus::ReadFailed:
      return std::string("read error: ") + std::strerror(read.error);
    case DatabaseFileStatus::TooLarge:
      return tooLarge;
  }
  return "cannot be read";
}

void WriteSizeNote(const std::string& name, std::string_view taken, int sectors,
                   std::ostream& err) {
  ChartDiagnostic(err) << name << ": no size given: " << taken << " as a universe of " << sectors
                       << " sectors, the highest it names; give the game's full size with "
                          "--sectors N (or "
                       << SectorsVariable << ")\n";
}

}  // namespace halcyra
