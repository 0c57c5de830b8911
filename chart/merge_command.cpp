// merge DATABASE DATABASE [DATABASE...] -o OUT [--force]: the databases of
// several players, oldest first, as one database; later knowledge wins and
// every disagreement is reported.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/chart_database.h"
#include "chart/chart_diagnostic.h"
#include "chart/writers/merge_answers.h"
#include "team/universe_merge.h"
#include "team/written_database.h"
#include "universe/database_writer.h"

namespace halcyra {

namespace {

// The command line fills this while it is parsed, and AnswerMerge reads it afterwards. The order
// of databases matters: the merge takes them as given, oldest first.
struct MergeOptions {
  std::vector<std::string> databases;
  std::string output;
  bool force = false;
};

// Works in a fixed order: load, merge, render to text, read the text back, write, report. Each
// failure before the report prints one diagnostic and returns ChartExitError, so a report on
// question.out means OUT has been written.
int AnswerMerge(const MergeOptions& options, const ChartFilesQuestion& question) {
  std::vector<std::unique_ptr<Universe>> universes;
  const std::string failure = LoadChartDatabases(options.databases, question.sectorCount,
                                                 question.sectorsGiven, universes, question.err);
  if (!failure.empty()) {
    ChartDiagnostic(question.err) << failure << '\n';
    return ChartExitError;
  }
  // These pointers only borrow: universes keeps ownership and has to stay alive until the report,
  // which also holds inputs, has been written.
  std::vector<const Universe*> inputs;
  inputs.reserve(universes.size());
  for (const auto& universe : universes) inputs.push_back(universe.get());

  auto result = std::make_unique<Universe>();
  MergeFigures figures;
  MergeUniverses(inputs, *result, figures);
  std::string text;
  WriteDatabaseText(*result, text);

  // Read back as the companion reads it at this size and, at the menu
  // program's size, as the menu reads it: only notes and ports beyond their
  // caps may be refused.
  const DatabaseReadBack back = ReadBackDatabase(text, result->sectorCount);
  // A mismatch stops the merge only when nothing was refused. With same false and 3 ports refused,
  // the file is still written and the 3 is passed on to the report; with same false and both
  // counts 0, OUT is left untouched.
  if (!back.same && back.notesRefused == 0 && back.portsRefused == 0) {
    ChartDiagnostic(question.err) << "the merged database does not read back as written; "
                                  << options.output << " was not written\n";
    return ChartExitError;
  }

  // Sends out what question.out has buffered before the file is written or a failure is printed.
  question.out.flush();
  const FileResult written = WriteDatabaseFile(
      text, options.output, options.force ? ReadOnlyFiles::Replaced : ReadOnlyFiles::Kept);
  if (!written.ok()) {
    ChartDiagnostic(question.err) << NotWrittenReason(written, "database", "merged database",
                                                      options.output)
                                  << '\n';
    return ChartExitError;
  }

  const MergeReport report{options.databases, inputs,           *result, figures, options.output,
                           back.notesRefused, back.portsRefused};
  (question.json ? WriteMergeJson : WriteMergeText)(report, question.out);
  // Disagreements do not undo anything: OUT is already written here, and ChartExitNothing only
  // tells the caller that figures.conflicts has entries.
  return figures.conflicts.empty() ? ChartExitAnswered : ChartExitNothing;
}

void DefineMerge(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<MergeOptions>();
  // At least two databases and no upper bound; a single one is a usage error.
  command->add_option("DATABASE", options->databases, "the databases to merge, oldest first")
      ->required()
      ->expected(2, -1);
  command
      ->add_option("-o,--output", options->output,
                   "write the merged database to OUT, replacing it only once it is complete")
      ->required()
      ->check(FileNameCheck("OUT"));
  command->add_flag("--force", options->force, "replace OUT even when it is read-only");
  // CLI11 holds references into options, so it has to outlive this function. The lambda's copy of
  // the shared_ptr carries that ownership on to the answer.
  SetChartFilesAnswer(*command, run, [options](const ChartFilesQuestion& question) {
    return AnswerMerge(*options, question);
  });
}

}  // namespace

const ChartCommand MergeCommand{
    "merge",
    "The databases of several players, oldest first, merged into one database: later "
    "knowledge wins and every disagreement is reported (exit 1 when there is one).",
    "merge DATABASE DATABASE [DATABASE...] -o OUT [--force] [--json]",
    DefineMerge,
    {},
    true,
    true,
};

}  // namespace halcyra
