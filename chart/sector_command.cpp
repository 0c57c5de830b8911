// The sector command of halcyra-chart: what is known of each sector, its warps
// out and in, and its distances from and to the Star Dock.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/writers/sector_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

struct SectorOptions {
  std::vector<SectorNumber> sectors;
};

int AnswerSector(const SectorOptions& options, const ChartQuestion& question) {
  const SectorFigures figures = ComputeSectors(question.universe, options.sectors);
  PresentFigures(question, figures, WriteSectorJson, WriteSectorText);
  return ChartExitAnswered;
}

void DefineSector(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<SectorOptions>();
  command->add_option("SECTOR", options->sectors, "the sectors to describe")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerSector(*options, question);
  });
}

}  // namespace

const ChartCommand SectorCommand{
    "sector",
    "What is known of each sector: its description, warps out and in, and its "
    "distances to and from the Star Dock.",
    "sector DATABASE SECTOR... [--json]",
    DefineSector,
    {"/api/sector/", {}},
};

}  // namespace halcyra
