// pairs DATABASE [--min-amount N] [--limit N]: the trade pairs of the
// explored universe, the best first.
#include <cstdio>
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "chart/trade_pairs.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

constexpr int DefaultLimit = 20;

struct PairsOptions {
  int minAmount = 0;
  int limit = DefaultLimit;
};

void WriteLegJson(JsonOutput& json, const TradePair& pair, GoodsSet goods) {
  JsonBeginArray(json, JsonLayout::Line);
  for (int good = 0; good < GoodsCount; ++good) {
    if (!(goods & (1 << good))) continue;
    JsonBeginObject(json);
    JsonKey(json, "good");
    JsonString(json, std::string_view(&GoodLetters[good], 1));
    JsonKey(json, "amount");
    JsonNumber(json, pair.traded[good]);
    JsonEnd(json);
  }
  JsonEnd(json);
}

void WritePortJson(JsonOutput& json, const Universe& universe, SectorNumber sector) {
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sector");
  JsonNumber(json, sector);
  JsonKey(json, "port_class");
  JsonPortClass(json, universe.sectors[sector].portClass);
  JsonEnd(json);
}

std::string LegText(const TradePair& pair, GoodsSet goods) {
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    if (!(goods & (1 << good))) continue;
    char piece[16];
    std::snprintf(piece, sizeof piece, "%s%c %5d", text.empty() ? "" : "  ", GoodLetters[good],
                  pair.traded[good]);
    text += piece;
  }
  return text;
}

int AnswerPairs(const PairsOptions& options, const ChartQuestion& question) {
  const Universe& universe = question.universe;
  auto found = std::make_unique<TradePairs>();
  FindTradePairs(universe, options.minAmount, *found);
  const int shown = ShownCount(options.limit, found->count);

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "min_amount");
    JsonNumber(json, options.minAmount);
    JsonKey(json, "limit");
    JsonNumber(json, options.limit);
    JsonKey(json, "found");
    JsonNumber(json, found->count);
    JsonKey(json, "pairs");
    JsonBeginArray(json);
    for (int i = 0; i < shown; ++i) {
      const TradePair& pair = found->pairs[i];
      JsonBeginObject(json, JsonLayout::Line);
      JsonKey(json, "amount");
      JsonNumber(json, pair.amount);
      JsonKey(json, "first");
      WritePortJson(json, universe, pair.first);
      JsonKey(json, "second");
      WritePortJson(json, universe, pair.second);
      JsonKey(json, "first_sells");
      WriteLegJson(json, pair, pair.firstSells);
      JsonKey(json, "second_sells");
      WriteLegJson(json, pair, pair.secondSells);
      JsonEnd(json);
    }
    JsonEnd(json);
    JsonEnd(json);
    WriteJson(question.out, json);
  } else if (found->count == 0) {
    question.out << "No trade pairs";
    if (options.minAmount > 0) question.out << " trading at least " << options.minAmount;
    question.out << ".\n";
  } else {
    question.out << "Trade pairs, the best first";
    if (shown < found->count) question.out << " (" << shown << " of " << found->count << ")";
    question.out << ":\nAmount   Pair         Classes  First sells        Second sells\n";
    for (int i = 0; i < shown; ++i) {
      const TradePair& pair = found->pairs[i];
      char columns[96];
      std::snprintf(
          columns, sizeof columns, "%6d  %4d <> %-4d  %s %s  %-17s  %s", pair.amount, pair.first,
          pair.second, std::string(PortClassName(universe.sectors[pair.first].portClass)).c_str(),
          std::string(PortClassName(universe.sectors[pair.second].portClass)).c_str(),
          LegText(pair, pair.firstSells).c_str(), LegText(pair, pair.secondSells).c_str());
      question.out << columns << '\n';
    }
  }
  return found->count ? ChartExitAnswered : ChartExitNothing;
}

}  // namespace

void AddPairsCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<PairsOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "pairs",
      "Trade pairs: two ports joined by warps both ways, each selling a good the other buys.",
      "pairs DATABASE [--min-amount N] [--limit N] [--json]");
  command
      ->add_option("--min-amount", options->minAmount,
                   "only pairs trading at least N of a good each way (default 0)")
      ->transform(CountCheck());
  command
      ->add_option("--limit", options->limit,
                   "most pairs shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerPairs(*options, question);
  });
}

}  // namespace halcyra
