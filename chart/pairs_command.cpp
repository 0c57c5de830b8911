// pairs DATABASE [--min-amount N] [--limit N]: the trade pairs of the
// explored universe, the best first.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/writers/json_answers.h"
#include "chart/writers/text_answers.h"

namespace halcyra {

namespace {

constexpr int DefaultLimit = 20;

struct PairsOptions {
  int minAmount = 0;
  int limit = DefaultLimit;
};

int AnswerPairs(const PairsOptions& options, const ChartQuestion& question) {
  const PairsFigures figures = ComputePairs(question.universe, options.minAmount, options.limit);
  PresentFigures(question, figures, WritePairsJson, WritePairsText);
  return figures.found ? ChartExitAnswered : ChartExitNothing;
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
