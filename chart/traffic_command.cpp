// traffic DATABASE [--weights ports|uniform] [--limit N]: the busiest
// sectors of the routes between explored sectors, with their totals, as
// menu item T of halcyra ranks them.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/writers/json_answers.h"
#include "chart/writers/text_answers.h"

namespace halcyra {

namespace {

constexpr int DefaultLimit = 20;

struct TrafficOptions {
  std::string weights = "ports";
  int limit = DefaultLimit;
};

int AnswerTraffic(const TrafficOptions& options, const ChartQuestion& question) {
  const TrafficFigures figures =
      ComputeTrafficFigures(question.universe, options.weights, options.limit);
  PresentFigures(question, figures, WriteTrafficJson, WriteTrafficText);
  return figures.found > 0 ? ChartExitAnswered : ChartExitNothing;
}

}  // namespace

void AddTrafficCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<TrafficOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "traffic",
      "Traffic area analysis: the sectors the most routes between explored sectors pass "
      "through, the busiest first, with their traffic totals.",
      "traffic DATABASE [--weights ports|uniform] [--limit N] [--json]");
  command
      ->add_option("--weights", options->weights,
                   "ports (the default: ports, sector 1 and the Star Dock weigh more) or "
                   "uniform (every sector alike)")
      ->check(CLI::IsMember({"ports", "uniform"}));
  command
      ->add_option("--limit", options->limit,
                   "most sectors shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerTraffic(*options, question);
  });
}

}  // namespace halcyra
