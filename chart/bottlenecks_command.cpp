// The bottlenecks command of halcyra-chart: the bottle of every dead end, where
// it opens out and its length, as menu item B of halcyra finds them.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/writers/bottlenecks_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

struct BottlenecksOptions {
  int minDepth = 1;
};

int AnswerBottlenecks(const BottlenecksOptions& options, const ChartQuestion& question) {
  const BottlenecksFigures figures = ComputeBottlenecks(question.universe, options.minDepth);
  PresentFigures(question, figures, WriteBottlenecksJson, WriteBottlenecksText);
  return figures.deadEnds > 0 ? ChartExitAnswered : ChartExitNothing;
}

void DefineBottlenecks(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<BottlenecksOptions>();
  command
      ->add_option("--min-depth", options->minDepth,
                   "list only the bottles at least N long (default 1: all); the lengths "
                   "count every bottle")
      ->transform(CountCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerBottlenecks(*options, question);
  });
}

}  // namespace

const ChartCommand BottlenecksCommand{
    "bottlenecks",
    "Bottleneck analysis: for every dead end, the narrow stretch every way out of it must "
    "pass, where it opens out and its length.",
    "bottlenecks DATABASE [--min-depth N] [--json]",
    DefineBottlenecks,
    {"/api/bottlenecks", {{"min_depth", Option, "--min-depth"}}, true},
};

}  // namespace halcyra
