// The inside command of halcyra-chart: the sectors inside a border held by
// force, flooded from one sector inside it against the warps, as menu item C of
// halcyra finds them, run to its end.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/option_lists.h"
#include "chart/writers/inside_answers.h"

namespace halcyra {

namespace {

struct InsideOptions {
  std::string borderText;
  std::vector<SectorNumber> border;  // kept by the check of --border
  SectorNumber inside = 0;
};

int AnswerInside(const InsideOptions& options, const ChartQuestion& question) {
  const InsideFigures figures = ComputeInside(question.universe, options.border, options.inside);
  PresentFigures(question, figures, WriteInsideJson, WriteInsideText);
  return ChartExitAnswered;
}

void DefineInside(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<InsideOptions>();
  command
      ->add_option("--border", options->borderText,
                   "comma-separated border sectors held by force (an empty list: none)")
      ->required()
      ->check(SectorListCheck(options->border, run.sectorCount));
  command->add_option("--inside", options->inside, "one sector inside the border")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerInside(*options, question);
  });
}

}  // namespace

const ChartCommand InsideCommand{
    "inside",
    "Controlled sector status: the sectors from which known warps lead to the inside sector "
    "without passing the border, and the unexplored sectors on the border.",
    "inside DATABASE --border LIST --inside SECTOR [--json]",
    DefineInside,
};

}  // namespace halcyra
