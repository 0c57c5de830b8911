// The pairs command of halcyra-chart: the trade pairs of the explored universe,
// the best first, or those in reach of one sector.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/option_lists.h"
#include "chart/writers/json_answers.h"
#include "chart/writers/text_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

constexpr int DefaultLimit = 20;

struct PairsOptions {
  int minAmount = 0;
  int limit = DefaultLimit;
  SectorNumber from = 0;  // 0: no --from
  int within = -1;        // -1: no --within
  std::string sort = "amount";
  AvoidOptions avoid;
};

int AnswerPairs(const PairsOptions& options, const ChartQuestion& question) {
  std::optional<PairsReach> reach;
  if (options.from != 0) {
    reach = PairsReach{options.from, options.within,
                       options.sort == "reach" ? PairRanking::Reach : PairRanking::Amount,
                       AvoidedSectors(question.universe, options.avoid)};
  }
  const PairsFigures figures =
      ComputePairs(question.universe, options.minAmount, options.limit, reach);
  PresentFigures(question, figures, WritePairsJson, WritePairsText);
  return figures.found ? ChartExitAnswered : ChartExitNothing;
}

void DefinePairs(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<PairsOptions>();
  command
      ->add_option("--min-amount", options->minAmount,
                   "only pairs trading at least N of a good each way (default 0)")
      ->transform(CountCheck());
  command
      ->add_option("--limit", options->limit,
                   "most pairs shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  CLI::Option* from =
      command
          ->add_option("--from", options->from,
                       "only pairs with a known course from SECTOR, each with its reach: the "
                       "warps to the nearer of its two sectors")
          ->transform(SectorNumberCheck(run.sectorCount));
  command->add_option("--within", options->within, "with --from, only pairs of reach N or less")
      ->transform(CountCheck())
      ->needs(from);
  command
      ->add_option("--sort", options->sort,
                   "with --from, rank by amount (the default) or by reach, then amount")
      ->check(CLI::Validator(
          [](std::string& text) {
            if (text == "amount" || text == "reach") return std::string();
            return "'" + text + "' is not a ranking (amount or reach)";
          },
          "amount|reach", "ranking"))
      ->needs(from);
  AddAvoidOptions(command, options->avoid, run.sectorCount,
                  "with --from, sectors no course passes through and no pair holds (SECTOR is "
                  "never avoided)",
                  from);
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerPairs(*options, question);
  });
}

}  // namespace

const ChartCommand PairsCommand{
    "pairs",
    "Trade pairs: two ports joined by warps both ways, each selling a good the other buys.",
    "pairs DATABASE [--min-amount N] [--limit N] [--from SECTOR [--within N] "
    "[--sort amount|reach] [--avoid LIST|@FILE]... [--avoid-marked MARK]...] [--json]",
    DefinePairs,
    {"/api/pairs", {{"min_amount", Option, "--min-amount"}, {"limit", Option, "--limit"}}},
};

}  // namespace halcyra
