// The deadends command of halcyra-chart: the tunnels behind the dead ends, by
// length, and each tunnel's sectors with their back doors, as menu item D of
// halcyra finds them.
#include <string>

#include "chart/chart_commands.h"
#include "chart/writers/deadends_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

int AnswerDeadEnds(const ChartQuestion& question) {
  const DeadEndsFigures figures = ComputeDeadEnds(question.universe);
  PresentFigures(question, figures, WriteDeadEndsJson, WriteDeadEndsText);
  return figures.deadEnds > 0 ? ChartExitAnswered : ChartExitNothing;
}

void DefineDeadEnds(CLI::App* command, ChartRun& run) {
  SetChartAnswer(*command, run,
                 [](const ChartQuestion& question) { return AnswerDeadEnds(question); });
}

}  // namespace

const ChartCommand DeadEndsCommand{
    "deadends",
    "Dead-end analysis: the tunnels behind the dead ends by length, and each tunnel's "
    "sectors with their back doors.",
    "deadends DATABASE [--json]",
    DefineDeadEnds,
    {"/api/deadends", {}, true},
};

}  // namespace halcyra
