// import FILE --format json|graphml -o OUT [--force]: a universe exported,
// edited or made in another tool, written back as a database.
#include <cstring>
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_database.h"
#include "chart/chart_diagnostic.h"
#include "team/graphml_reader.h"
#include "team/json_import.h"
#include "team/universe_merge.h"
#include "team/written_database.h"
#include "universe/database_file.h"
#include "universe/database_writer.h"

namespace halcyra {

namespace {

// Larger than a database: a GraphML document of the largest universe takes
// about a kilobyte a sector; the export JSON takes a quarter of that, and
// its reader builds the whole document in memory, so it is held closer.
constexpr std::size_t MaxGraphmlBytes = std::size_t{256} << 20;
constexpr std::size_t MaxJsonBytes = std::size_t{32} << 20;

struct ImportOptions {
  std::string file;
  std::string format;
  std::string output;
  bool force = false;
};

std::string ReadFailure(const DatabaseFileRead& read, std::size_t limit) {
  switch (read.status) {
    case DatabaseFileStatus::Read:
      return {};
    case DatabaseFileStatus::NotOpened:
      if (read.error == ENOENT) return "no such file";
      if (read.error == EISDIR) return "is a directory";
      return std::strerror(read.error);
    case DatabaseFileStatus::ReadFailed:
      return std::string("read error: ") + std::strerror(read.error);
    case DatabaseFileStatus::TooLarge:
      return "too large to import (over " + std::to_string(limit >> 20) + " MiB)";
  }
  return "cannot be read";
}

int AnswerImport(const ImportOptions& options, const ChartFilesQuestion& question) {
  std::string bytes;
  const std::size_t limit = options.format == "graphml" ? MaxGraphmlBytes : MaxJsonBytes;
  const std::string failure = ReadFailure(ReadDatabaseFile(options.file, bytes, limit), limit);
  if (!failure.empty()) {
    ChartDiagnostic(question.err) << options.file << ": " << failure << '\n';
    return ChartExitError;
  }
  auto universe = std::make_unique<Universe>();
  const auto import = [&](int sectors) {
    return options.format == "graphml" ? ImportGraphml(bytes, sectors, *universe)
                                       : ImportJson(bytes, sectors, *universe);
  };
  // Given no size, the universe is as large as the highest sector the
  // document names: imported at the largest size, then kept at that one
  // (imported again at that size, the menu's rules with the menu's size).
  std::string refusal = import(question.sectorsGiven ? question.sectorCount : LargestSectorCount);
  std::string text;
  if (refusal.empty() && !question.sectorsGiven) {
    WriteDatabaseText(*universe, text);
    const int sectors = SizeForDatabase(text);
    text.clear();
    if (sectors < LargestSectorCount) refusal = import(sectors);
    if (sectors != MaxSector) {
      ChartDiagnostic(question.err)
          << options.file << ": no size given: imported as a universe of " << sectors
          << " sectors, the highest it names; give the game's full size with --sectors N (or "
          << SectorsVariable << ")\n";
    }
  }
  if (!refusal.empty()) {
    ChartDiagnostic(question.err) << options.file << ": " << refusal << "; nothing was written\n";
    return ChartExitError;
  }
  text.clear();
  WriteDatabaseText(*universe, text);
  if (!ReadBackDatabase(text, universe->sectorCount).same) {
    ChartDiagnostic(question.err) << options.file
                                  << ": the database would not read back as imported; "
                                     "nothing was written\n";
    return ChartExitError;
  }
  question.out.flush();
  const FileResult written = WriteDatabaseFile(
      text, options.output, options.force ? ReadOnlyFiles::Replaced : ReadOnlyFiles::Kept);
  if (!written.ok()) {
    std::string reason = FileFailureText(written, "database", options.output);
    if (written.failed == FileStep::ReadOnly) reason += " (--force replaces it)";
    if (written.failed != FileStep::Appeared) reason = "the database was not written: " + reason;
    ChartDiagnostic(question.err) << reason << '\n';
    return ChartExitError;
  }
  int sectors = 0;
  int explored = 0;
  for (int s = 0; s <= universe->sectorCount; ++s) {
    sectors += HasSectorLine(*universe, s) ? 1 : 0;
    explored += universe->sectors[s].warpCount != 0 ? 1 : 0;
  }
  question.out << "imported " << options.file << " into " << options.output << ": " << sectors
               << " sectors (" << explored << " explored), " << universe->portCount << " ports, "
               << universe->noteCount << " notes\n";
  return ChartExitAnswered;
}

void DefineImport(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<ImportOptions>();
  command->add_option("FILE", options->file, "the JSON or GraphML file to read")->required();
  command->add_option("--format", options->format, "json (as export writes it) or graphml")
      ->required()
      ->check(CLI::IsMember({"json", "graphml"}));
  command
      ->add_option("-o,--output", options->output,
                   "write the database to OUT, replacing it only once it is complete")
      ->required()
      ->check(CLI::Validator(
          [](std::string& name) {
            return name.empty() ? std::string("the file name is empty") : std::string();
          },
          "OUT", "file name"));
  command->add_flag("--force", options->force, "replace OUT even when it is read-only");
  SetChartFilesAnswer(*command, run, [options](const ChartFilesQuestion& question) {
    return AnswerImport(*options, question);
  });
}

}  // namespace

const ChartCommand ImportCommand{
    "import",
    "A universe from another tool (the JSON of export, or GraphML) written as a database; "
    "bad input is refused whole, naming the place, and nothing is written.",
    "import FILE --format json|graphml -o OUT [--force]",
    DefineImport,
    {},
    false,
    true,
};

}  // namespace halcyra
