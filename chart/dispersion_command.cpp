// The dispersion command of halcyra-chart: how many sectors lie at each
// distance from SECTOR, warps taken either way, as menu item S of halcyra
// counts them.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/writers/dispersion_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

struct DispersionOptions {
  SectorNumber from = 0;
};

int AnswerDispersion(const DispersionOptions& options, const ChartQuestion& question) {
  const DispersionFigures figures = ComputeDispersionFigures(question.universe, options.from);
  PresentFigures(question, figures, WriteDispersionJson, WriteDispersionText);
  return ChartExitAnswered;
}

void DefineDispersion(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<DispersionOptions>();
  command->add_option("SECTOR", options->from, "the sector the distances are counted from")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerDispersion(*options, question);
  });
}

}  // namespace

const ChartCommand DispersionCommand{
    "dispersion",
    "Stellar dispersion: how many sectors lie at each distance from SECTOR, warps taken "
    "either way, how many explored sectors cannot be reached, and the average distance.",
    "dispersion DATABASE SECTOR [--json]",
    DefineDispersion,
    {"/api/dispersion/", {}},
};

}  // namespace halcyra
