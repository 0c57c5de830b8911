// nearest DATABASE FROM (--port CLASS | --buys GOODS | --sells GOODS |
// --unexplored | --star-dock) [--limit N]: the sectors of one kind nearest
// to FROM, by course length.
#include <cstdio>
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "chart/course_search.h"
#include "chart/nearest_sectors.h"
#include "chart/sector_knowledge.h"
#include "universe/port_classes.h"

namespace halcyra {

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
  SectorMatch match{};
};

std::string GoodsText(GoodsSet goods) {
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    if (goods & (1 << good)) text += GoodLetters[good];
  }
  return text;
}

// The match in words, for the heading, and as JSON.
std::string MatchText(const SectorMatch& match) {
  switch (match.kind) {
    case SectorKind::PortClass:
      return "ports of class " + std::string(PortClassName(match.portClass));
    case SectorKind::Buys:
      return "ports that buy " + GoodsText(match.goods);
    case SectorKind::Sells:
      return "ports that sell " + GoodsText(match.goods);
    case SectorKind::Unexplored:
      return "unexplored sectors";
    case SectorKind::StarDock:
      return "the Star Dock";
  }
  return {};
}

void WriteMatchJson(JsonOutput& json, const SectorMatch& match) {
  JsonBeginObject(json, JsonLayout::Line);
  switch (match.kind) {
    case SectorKind::PortClass:
      JsonKey(json, "port");
      JsonString(json, PortClassName(match.portClass));
      break;
    case SectorKind::Buys:
      JsonKey(json, "buys");
      JsonString(json, GoodsText(match.goods));
      break;
    case SectorKind::Sells:
      JsonKey(json, "sells");
      JsonString(json, GoodsText(match.goods));
      break;
    case SectorKind::Unexplored:
      JsonKey(json, "unexplored");
      JsonBool(json, true);
      break;
    case SectorKind::StarDock:
      JsonKey(json, "star_dock");
      JsonBool(json, true);
      break;
  }
  JsonEnd(json);
}

std::string TradingText(const Universe& universe, const RecordIndex& index, int sector) {
  const std::int8_t portClass = universe.sectors[sector].portClass;
  if (portClass == NoPort || portClass == SpecialPortClass) return {};
  const PortRecord* port = PortOf(universe, index, sector);
  if (!port) return "no port record";
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    char piece[32];
    std::snprintf(piece, sizeof piece, "%s%c: %6d %3d%%", good ? "  " : "", GoodLetters[good],
                  port->amounts[good], port->percents[good]);
    text += piece;
  }
  return text;
}

int AnswerNearest(const NearestOptions& options, const ChartQuestion& question) {
  const Universe& universe = question.universe;
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, options.from, nullptr, *search);
  auto nearest = std::make_unique<NearestSectors>();
  FindNearest(universe, *search, options.match, *nearest);
  RecordIndex index;
  IndexRecords(universe, index);
  const int shown = ShownCount(options.limit, nearest->count);

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "from");
    JsonNumber(json, options.from);
    JsonKey(json, "match");
    WriteMatchJson(json, options.match);
    JsonKey(json, "limit");
    JsonNumber(json, options.limit);
    JsonKey(json, "found");
    JsonNumber(json, nearest->count);
    JsonKey(json, "sectors");
    JsonBeginArray(json);
    for (int i = 0; i < shown; ++i) {
      const SectorNumber sector = nearest->sectors[i];
      JsonBeginObject(json, JsonLayout::Line);
      JsonKey(json, "sector");
      JsonNumber(json, sector);
      JsonKey(json, "length");
      JsonNumber(json, nearest->lengths[i]);
      JsonKey(json, "port_class");
      JsonPortClass(json, universe.sectors[sector].portClass);
      JsonKey(json, "trading");
      JsonTrading(json, PortOf(universe, index, sector));
      JsonEnd(json);
    }
    JsonEnd(json);
    JsonEnd(json);
    WriteJson(question.out, json);
  } else if (nearest->count == 0) {
    question.out << "Nearest to " << options.from << ", " << MatchText(options.match)
                 << ": none with a known course.\n";
  } else {
    question.out << "Nearest to " << options.from << ", " << MatchText(options.match);
    if (shown < nearest->count) question.out << " (" << shown << " of " << nearest->count << ")";
    question.out << ":\nLength  Sector  Class  Trading\n";
    for (int i = 0; i < shown; ++i) {
      const SectorNumber sector = nearest->sectors[i];
      const std::int8_t portClass = universe.sectors[sector].portClass;
      char columns[64];
      std::snprintf(columns, sizeof columns, "%6d  %6d  %-5s", nearest->lengths[i], sector,
                    portClass == NoPort ? "-" : std::string(PortClassName(portClass)).c_str());
      std::string line = columns;
      const std::string trading = TradingText(universe, index, sector);
      if (!trading.empty()) line += "  " + trading;
      while (!line.empty() && line.back() == ' ') line.pop_back();
      question.out << line << '\n';
    }
  }
  return nearest->count ? ChartExitAnswered : ChartExitNothing;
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

}  // namespace

void AddNearestCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<NearestOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "nearest", "The sectors of one kind nearest to FROM, by course length.",
      "nearest DATABASE FROM (--port CLASS | --buys GOODS | --sells GOODS | --unexplored | "
      "--star-dock) [--limit N] [--json]");
  command->add_option("FROM", options->from, "the sector to start from")
      ->required()
      ->transform(SectorNumberCheck());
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
  command->callback([command, options, &run] {
    ReadMatch(*command, *options);
    run.answer = [options](const ChartQuestion& question) {
      return AnswerNearest(*options, question);
    };
  });
}

}  // namespace halcyra
