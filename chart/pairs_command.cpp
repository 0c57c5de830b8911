// The pairs command of halcyra-chart: the trade pairs of the explored universe,
// the best first, or those in reach of one sector.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/option_lists.h"
#include "chart/writers/pairs_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

constexpr int DefaultLimit = 20;

// holds and trips carry their defaults whether or not the options were given, so their values
// cannot show what the user typed; CheckRanking asks the command instead.
struct PairsOptions {
  int minAmount = 0;
  int limit = DefaultLimit;
  SectorNumber from = 0;  // 0: no --from
  int within = -1;        // -1: no --within
  std::string sort = "amount";
  int holds = DefaultHolds;
  int trips = DefaultTrips;
  AvoidOptions avoid;
};

// Builds the two optional parts of the question: reach exists only with --from, perWarp only with
// --sort per-warp. Both can be present, and then the rate includes the warps to get to the pair.
int AnswerPairs(const PairsOptions& options, const ChartQuestion& question) {
  std::optional<PairsReach> reach;
  if (options.from != 0) {
    // Any sort word other than the two named falls through to Amount. A new ranking therefore
    // needs a branch here as well as a place in the check of --sort.
    const PairRanking ranking = options.sort == "reach"      ? PairRanking::Reach
                                : options.sort == "per-warp" ? PairRanking::PerWarp
                                                             : PairRanking::Amount;
    // The avoided sectors belong to the reach, so they are worked out only when there is a
    // starting sector.
    reach = PairsReach{options.from, options.within, ranking,
                       AvoidedSectors(question.universe, options.avoid)};
  }
  std::optional<PairsPerWarp> perWarp;
  if (options.sort == "per-warp") perWarp = PairsPerWarp{options.holds, options.trips};
  const PairsFigures figures =
      ComputePairs(question.universe, options.minAmount, options.limit, reach, perWarp);
  PresentFigures(question, figures, WritePairsJson, WritePairsText);
  return figures.found ? ChartExitAnswered : ChartExitNothing;
}

// Throws a usage error when the ranking options do not go together.
void CheckRanking(const CLI::App& command, const PairsOptions& options) {
  // This dependency hangs on the value of --sort, not on its presence, so needs(from) cannot
  // express it: "--sort amount" is fine alone, "--sort reach" is not.
  if (options.sort == "reach" && options.from == 0) throw CLI::RequiresError("--sort", "--from");
  const bool perWarp = options.sort == "per-warp";
  // Counts occurrences rather than comparing values, so an explicit --holds equal to the default
  // is still refused without --sort per-warp.
  for (const char* name : {"--holds", "--trips"}) {
    if (command.count(name) && !perWarp) {
      throw CLI::ValidationError(name, "only goes with --sort per-warp");
    }
  }
  // With 0 holds each pair would carry nothing and the ranking would say nothing. The bounds on
  // holds and trips are tested only for per-warp, after the loop has refused both options for
  // other rankings.
  if (perWarp && options.holds == 0) throw CLI::ValidationError("--holds", "give at least 1");
  if (perWarp && (options.trips < 1 || options.trips > MostTrips)) {
    throw CLI::ValidationError("--trips", "give 1 to " + std::to_string(MostTrips));
  }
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
  // Kept because --within, --trips and both avoid options are declared to need it; CLI11 then
  // refuses, for example, --within 3 without --from.
  CLI::Option* from =
      command
          ->add_option("--from", options->from,
                       "only pairs with a known course from SECTOR, each with its reach: the "
                       "warps to the nearer of its two sectors")
          ->transform(SectorNumberCheck(run.sectorCount));
  command->add_option("--within", options->within, "with --from, only pairs of reach N or less")
      ->transform(CountCheck())
      ->needs(from);
  // The word is stored as text and compared again in CheckRanking and AnswerPairs, so the
  // spellings in all three places must agree.
  command
      ->add_option("--sort", options->sort,
                   "rank by amount (the default); with --from by reach, then amount; or by "
                   "the units a round trip carries per warp (per-warp)")
      ->check(CLI::Validator(
          [](std::string& text) {
            if (text == "amount" || text == "reach" || text == "per-warp") return std::string();
            return "'" + text + "' is not a ranking (amount, reach or per-warp)";
          },
          "amount|reach|per-warp", "ranking"));
  command
      ->add_option("--holds", options->holds,
                   "with --sort per-warp, the holds carried each way (default " +
                       std::to_string(DefaultHolds) + ")")
      ->transform(CountCheck());
  command
      ->add_option("--trips", options->trips,
                   "with --sort per-warp and --from, the round trips made once the pair is "
                   "reached (default " +
                       std::to_string(DefaultTrips) + ", at most " + std::to_string(MostTrips) +
                       ")")
      ->transform(CountCheck())
      ->needs(from);
  // Passing from as the last argument makes --avoid and --avoid-marked usage errors without
  // --from, where AnswerPairs would not look at them.
  AddAvoidOptions(command, options->avoid, run.sectorCount,
                  "with --from, sectors no course passes through and no pair holds (SECTOR is "
                  "never avoided)",
                  from);
  // The options are judged together here, once all are parsed, whatever their order on the command
  // line. A throw from CheckRanking leaves run.answer unset by this callback, and CLI11 passes the
  // exception on as a usage error.
  command->callback([command, options, &run] {
    CheckRanking(*command, *options);
    run.answer = [options](const ChartQuestion& question) {
      return AnswerPairs(*options, question);
    };
  });
}

}  // namespace

// Both the usage line and the parameter table are written by hand and have to follow the options
// in DefinePairs. The table has no entries for holds and trips.
const ChartCommand PairsCommand{
    "pairs",
    "Trade pairs: two ports joined by warps both ways, each selling a good the other buys.",
    "pairs DATABASE [--min-amount N] [--limit N] [--sort amount|reach|per-warp] [--holds H] "
    "[--from SECTOR [--within N] [--trips K] [--avoid LIST|@FILE]... [--avoid-marked MARK]...] "
    "[--json]",
    DefinePairs,
    {"/api/pairs",
     {{"min_amount", Option, "--min-amount"},
      {"limit", Option, "--limit"},
      {"from", Option, "--from"},
      {"within", Option, "--within"},
      {"sort", Option, "--sort"},
      {"avoid", Option, "--avoid"},
      {"avoid_marked", Option, "--avoid-marked"}}},
};

}  // namespace halcyra
