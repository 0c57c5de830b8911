// The bubbles command of halcyra-chart: the pockets of sectors behind one gate
// sector, with their back doors, one-way exits and nesting, and the islands
// that only one-way warps join to the rest.
#include <memory>

#include "chart/chart_commands.h"
#include "chart/writers/bubbles_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

// What the bubbles command lists: sizes minSize..maxSize (0: no limit) and
// the outermost bubbles only unless nested.
struct BubblesOptions {
  long long minSize = 2;
  long long maxSize = 0;
  bool nested = false;
};

int AnswerBubbles(const BubblesOptions& options, const ChartQuestion& question) {
  const BubblesFigures figures =
      ComputeBubbles(question.universe, options.minSize, options.maxSize, options.nested);
  PresentFigures(question, figures, WriteBubblesJson, WriteBubblesText);
  return figures.found.bubbles.empty() ? ChartExitNothing : ChartExitAnswered;
}

void DefineBubbles(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<BubblesOptions>();
  command->add_option("--min-size", options->minSize, "the fewest sectors (default 2)")
      ->transform(CountCheck());
  command->add_option("--max-size", options->maxSize, "the most sectors (default 0: no limit)")
      ->transform(CountCheck());
  command->add_flag("--nested", options->nested, "list the bubbles inside bubbles too");
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerBubbles(*options, question);
  });
}

}  // namespace

const ChartCommand BubblesCommand{
    "bubbles",
    "Pockets of sectors behind one gate sector, with their doors.",
    "bubbles DATABASE [--min-size N] [--max-size N] [--nested] [--json]",
    DefineBubbles,
    {"/api/bubbles", {}, true},
};

}  // namespace halcyra
