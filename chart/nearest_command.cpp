// The nearest command of halcyra-chart: the sectors nearest to
// FROM that meet a set of conditions, by course length.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/condition_options.h"
#include "chart/option_lists.h"
#include "chart/writers/nearest_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

// Serves both as the initial value of limit and in the help text of --limit, so the two cannot
// drift apart.
constexpr int DefaultLimit = 10;

// given holds the condition options as parsed; conditions is derived from it in the command's
// callback and is what the search uses. Filling given alone has no effect on the answer.
struct NearestOptions {
  SectorNumber from = 0;
  ConditionOptions given;
  int limit = DefaultLimit;
  AvoidOptions avoid;
  SectorConditions conditions;
};

// The avoided sectors are worked out here rather than during the parse, because the --avoid-marked
// conditions can only be matched against a loaded universe. Finding no sector is an answer too,
// told apart by its exit code.
int AnswerNearest(const NearestOptions& options, const ChartQuestion& question) {
  const NearestFigures figures =
      ComputeNearest(question.universe, options.from, options.conditions, options.limit,
                     AvoidedSectors(question.universe, options.avoid));
  PresentFigures(question, figures, WriteNearestJson, WriteNearestText);
  return figures.found ? ChartExitAnswered : ChartExitNothing;
}

void DefineNearest(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<NearestOptions>();
  command->add_option("FROM", options->from, "the sector to start from")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  AddConditionOptions(command, options->given);
  command
      ->add_option("--limit", options->limit,
                   "most sectors shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  AddAvoidOptions(command, options->avoid, run.sectorCount,
                  "sectors no course passes through and none is an answer (FROM is never "
                  "avoided)");
  // CLI11 runs this after the command's options are parsed, so ReadConditions sees all of them.
  // options is captured by value to keep it alive for the later answer, while run is captured by
  // reference and must outlive the parse.
  command->callback([command, options, &run] {
    options->conditions = ReadConditions(*command, options->given);
    run.answer = [options](const ChartQuestion& question) {
      return AnswerNearest(*options, question);
    };
  });
}

}  // namespace

// The parameter table ties each web name to its command-line spelling, as min_amount to
// --min-amount. FROM is positional, so its entry is an Argument with no option name. An option
// added in DefineNearest does not appear in the table or in the usage text by itself.
const ChartCommand NearestCommand{
    "nearest",
    "The sectors that meet the conditions nearest to FROM, by course length.",
    "nearest DATABASE FROM [--port CLASS] [--buys GOODS] [--sells GOODS] [--min-amount N] "
    "[--unexplored] "
    "[--star-dock] [--dead-end] [--fighters] [--lane] [--note TEXT] [--limit N] "
    "[--avoid LIST|@FILE]... [--avoid-marked MARK]... [--json]",
    DefineNearest,
    {"/api/nearest",
     {{"from", Argument, {}},
      {"port", Option, "--port"},
      {"buys", Option, "--buys"},
      {"sells", Option, "--sells"},
      {"unexplored", Flag, "--unexplored"},
      {"star_dock", Flag, "--star-dock"},
      {"min_amount", Option, "--min-amount"},
      {"dead_end", Flag, "--dead-end"},
      {"fighters", Flag, "--fighters"},
      {"lane", Flag, "--lane"},
      {"note", Option, "--note"},
      {"limit", Option, "--limit"},
      {"avoid", Option, "--avoid"},
      {"avoid_marked", Option, "--avoid-marked"}}},
};

}  // namespace halcyra
