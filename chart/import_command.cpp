// import FILE --format json|graphml -o OUT [--force]: a universe exported,
// edited or made in another tool, written back as a database.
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

int AnswerImport(const ImportOptions& options, const ChartFilesQuestion& question) {
  std::string bytes;
  const std::size_t limit = options.format == "graphml" ? MaxGraphmlBytes : MaxJsonBytes;
  const std::string failure =
      FileReadReason(ReadDatabaseFile(options.file, bytes, limit),
                     "too large to import (over " + std::to_string(limit >> 20) + " MiB)");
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
  if (refusal.empty() && !question.sectorsGiven) {
    std::string named;
    WriteDatabaseText(*universe, named);
    const int sectors = SizeForDatabase(named);
    if (sectors < LargestSectorCount) refusal = import(sectors);
    if (sectors != MaxSector) {
      WriteSizeNote(options.file, "imported", sectors, question.err);
    }
  }
  if (!refusal.empty()) {
    ChartDiagnostic(question.err) << options.file << ": " << refusal << "; nothing was written\n";
    return ChartExitError;
  }
  std::string text;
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
    ChartDiagnostic(question.err) << NotWrittenReason(written, "database", "database",
                                                      options.output)
                                  << '\n';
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
      ->check(FileNameCheck("OUT"));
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
