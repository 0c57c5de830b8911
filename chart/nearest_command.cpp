// The nearest command of halcyra-chart: the sectors of one kind nearest to
// FROM, by course length.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/option_lists.h"
#include "chart/writers/json_answers.h"
#include "chart/writers/text_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

constexpr int DefaultLimit = 10;

struct NearestOptions {
  SectorNumber from = 0;
  std::string portClass;
  std::string buys;
  std::string sells;
  bool unexplored = false;
  bool starDock = false;
  int limit = DefaultLimit;
  std::string avoidText;
  std::vector<SectorNumber> avoid;  // kept by the check of --avoid
  SectorMatch match{};
};

int AnswerNearest(const NearestOptions& options, const ChartQuestion& question) {
  const NearestFigures figures =
      ComputeNearest(question.universe, options.from, options.match, options.limit, options.avoid);
  PresentFigures(question, figures, WriteNearestJson, WriteNearestText);
  return figures.found ? ChartExitAnswered : ChartExitNothing;
}

// Turns the one kind option given into the match; throws a usage error
// unless exactly one was given.
void ReadMatch(CLI::App& command, NearestOptions& options) {
  int given = 0;
  for (const char* name : {"--port", "--buys", "--sells", "--unexplored", "--star-dock"}) {
    given += command.count(name) > 0 ? 1 : 0;
  }
  if (given != 1) {
    throw CLI::ValidationError(
        "nearest", "give exactly one of --port, --buys, --sells, --unexplored, --star-dock");
  }
  SectorMatch& match = options.match;
  if (command.count("--port")) {
    match.kind = SectorKind::PortClass;
    ParsePortClass(options.portClass, match.portClass);
  } else if (command.count("--buys")) {
    match.kind = SectorKind::Buys;
    ParseGoods(options.buys, match.goods);
  } else if (command.count("--sells")) {
    match.kind = SectorKind::Sells;
    ParseGoods(options.sells, match.goods);
  } else if (options.unexplored) {
    match.kind = SectorKind::Unexplored;
  } else {
    match.kind = SectorKind::StarDock;
  }
}

CLI::Validator PortClassCheck() {
  return CLI::Validator(
      [](std::string& text) {
        int code = 0;
        if (ParsePortClass(text, code)) return std::string();
        return "'" + text + "' is not a port class (a code 0 to 8, or letters such as BSB or HFS)";
      },
      "CLASS", "port class");
}

CLI::Validator GoodsCheck() {
  return CLI::Validator(
      [](std::string& text) {
        GoodsSet goods = 0;
        if (ParseGoods(text, goods)) return std::string();
        return "'" + text + "' is not a choice of goods (one or more of F, O, E)";
      },
      "GOODS", "goods");
}

void DefineNearest(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<NearestOptions>();
  command->add_option("FROM", options->from, "the sector to start from")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  command->add_option("--port", options->portClass, "ports of this class (0-8 or letters, BSB)")
      ->check(PortClassCheck());
  command->add_option("--buys", options->buys, "ports that buy all these goods (F, O, E)")
      ->check(GoodsCheck());
  command->add_option("--sells", options->sells, "ports that sell all these goods (F, O, E)")
      ->check(GoodsCheck());
  command->add_flag("--unexplored", options->unexplored, "unexplored sectors");
  command->add_flag("--star-dock", options->starDock, "the Star Dock");
  command
      ->add_option("--limit", options->limit,
                   "most sectors shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  command
      ->add_option("--avoid", options->avoidText,
                   "comma-separated sectors no course passes through and none is an answer "
                   "(FROM is never avoided; an empty list: none)")
      ->check(SectorListCheck(options->avoid, run.sectorCount));
  command->callback([command, options, &run] {
    ReadMatch(*command, *options);
    run.answer = [options](const ChartQuestion& question) {
      return AnswerNearest(*options, question);
    };
  });
}

}  // namespace

const ChartCommand NearestCommand{
    "nearest",
    "The sectors of one kind nearest to FROM, by course length.",
    "nearest DATABASE FROM (--port CLASS | --buys GOODS | --sells GOODS | --unexplored | "
    "--star-dock) [--limit N] [--avoid LIST] [--json]",
    DefineNearest,
    {"/api/nearest",
     {{"from", Argument, {}},
      {"port", Option, "--port"},
      {"buys", Option, "--buys"},
      {"sells", Option, "--sells"},
      {"unexplored", Flag, "--unexplored"},
      {"star_dock", Flag, "--star-dock"},
      {"limit", Option, "--limit"},
      {"avoid", Option, "--avoid"}}},
};

}  // namespace halcyra
