// diff OLD NEW: what changed from one database to the other, sector by
// sector; exit 0 when the two say the same, 1 when they differ.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/chart_database.h"
#include "chart/chart_diagnostic.h"
#include "chart/writers/diff_answers.h"
#include "team/universe_diff.h"

namespace halcyra {

namespace {

struct DiffOptions {
  std::string before;
  std::string after;
};

int AnswerDiff(const DiffOptions& options, const ChartFilesQuestion& question) {
  std::vector<std::unique_ptr<Universe>> universes;
  // OLD goes first: the indexes below rely on the universes being filled in this order.
  const std::string names[] = {options.before, options.after};
  const std::string failure = LoadChartDatabases(names, question.sectorCount, question.sectorsGiven,
                                                 universes, question.err);
  // An empty string means that both databases loaded. This test has to precede the indexing below,
  // which takes two universes for granted.
  if (!failure.empty()) {
    ChartDiagnostic(question.err) << failure << '\n';
    return ChartExitError;
  }
  // Plain pointers into universes, which keeps the ownership and so has to live until the report
  // is written.
  const Universe* before = universes[0].get();
  const Universe* after = universes[1].get();
  const std::vector<SectorChange> changes = DiffUniverses(*before, *after);
  const DiffReport report{*before, *after, changes};
  (question.json ? WriteDiffJson : WriteDiffText)(report, question.out);
  // ChartExitNothing here stands for a difference found, even though the report has been written;
  // one change is enough.
  return changes.empty() ? ChartExitAnswered : ChartExitNothing;
}

// The question brings no loaded universe, so AnswerDiff loads both files from the paths in
// options. The answer shares options to keep them alive after this function returns.
void DefineDiff(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<DiffOptions>();
  command->add_option("OLD", options->before, "the earlier database")->required();
  command->add_option("NEW", options->after, "the later database")->required();
  SetChartFilesAnswer(*command, run, [options](const ChartFilesQuestion& question) {
    return AnswerDiff(*options, question);
  });
}

}  // namespace

const ChartCommand DiffCommand{
    "diff",
    "What changed from OLD to NEW, sector by sector: exit 0 when the two say the same, 1 "
    "when they differ.",
    "diff OLD NEW [--json]",
    DefineDiff,
    {},
    true,
    true,
};

}  // namespace halcyra
