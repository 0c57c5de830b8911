// The explore command of halcyra-chart: a trip through known space to the
// explored sectors nearest to FROM from which unexplored ones can be
// entered.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/option_lists.h"
#include "chart/writers/explore_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

// The defaults here are what a trip uses when an option is not given; FROM has no usable default
// and is required below.
struct ExploreOptions {
  SectorNumber from = 0;
  int stops = DefaultExploreStops;
  bool back = false;
  AvoidOptions avoid;
};

// The figures are written out even when there is no trip to make, so the reader still gets a text
// or a JSON document; only the exit code tells the two outcomes apart.
int AnswerExplore(const ExploreOptions& options, const ChartQuestion& question) {
  const ExploreFigures figures =
      ComputeExplore(question.universe, options.from, options.stops, options.back,
                     AvoidedSectors(question.universe, options.avoid));
  PresentFigures(question, figures, WriteExploreJson, WriteExploreText);
  return figures.route.plan.length == NoLeg ? ChartExitNothing : ChartExitAnswered;
}

void DefineExplore(CLI::App* command, ChartRun& run) {
  // The parser writes into these fields after this function has returned. The copy of the pointer
  // held by the answer below keeps them alive until then.
  auto options = std::make_shared<ExploreOptions>();
  command->add_option("FROM", options->from, "the sector the trip starts in")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  command
      ->add_option("--stops", options->stops,
                   "how many of the nearest sectors with warps into unexplored ones to visit "
                   "(default " +
                       std::to_string(DefaultExploreStops) + ", at most " +
                       std::to_string(MostExploreStops) + ")")
      ->check(CLI::Validator(
          [](std::string& text) {
            // An empty string accepts the text and any other is the error shown. The number parsed
            // here is only for the check and is dropped.
            SectorNumber stops = 0;
            if (ParseSectorNumber(text, MostExploreStops, stops)) return std::string();
            return "'" + text + "' is not a number of stops (1 to " +
                   std::to_string(MostExploreStops) + ")";
          },
          "N", "number of stops"));
  command->add_flag("--back", options->back, "return to FROM at the end");
  AddAvoidOptions(command, options->avoid, run.sectorCount,
                  "sectors no leg passes through and none is a stop (FROM is never avoided)");
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerExplore(*options, question);
  });
}

}  // namespace

// The last part pairs the parameters of /api/explore with the command line: from is positional and
// back takes no value. The option names must stay the same as those DefineExplore adds.
const ChartCommand ExploreCommand{
    "explore",
    "A trip to the nearest sectors from which unexplored ones can be entered.",
    "explore DATABASE FROM [--stops N] [--back] [--avoid LIST|@FILE]... "
    "[--avoid-marked MARK]... [--json]",
    DefineExplore,
    {"/api/explore",
     {{"from", Argument, {}},
      {"stops", Option, "--stops"},
      {"back", Flag, "--back"},
      {"avoid", Option, "--avoid"},
      {"avoid_marked", Option, "--avoid-marked"}}},
};

}  // namespace halcyra
