// The traffic command of halcyra-chart: the busiest sectors of the routes
// between explored sectors, with their totals, as menu item T of halcyra ranks
// them.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/writers/traffic_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

constexpr int DefaultLimit = 20;

struct TrafficOptions {
  std::string weightsName;  // as given
  TrafficWeights weights = TrafficWeights::PortHeavy;
  int limit = DefaultLimit;
  int threads = 0;  // 0: the cores available to the process, up to MostTrafficThreads
};

// The cores this process may run on.
int AvailableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(1, CPU_COUNT(&cores));
}

int AnswerTraffic(const TrafficOptions& options, const ChartQuestion& question) {
  const int threads =
      options.threads > 0 ? options.threads : std::min(AvailableCores(), MostTrafficThreads);
  // A line updated in place, only where a player watches it: on the
  // terminal itself, past the filter of the answer's diagnostics.
  bool shown = false;
  TrafficProgress progress;
  if (isatty(STDERR_FILENO) == 1) {
    progress = [&shown](int done, int all) {
      std::cerr << "\rtraffic: " << done << " of " << all << " sources searched" << std::flush;
      shown = true;
    };
  }
  const TrafficFigures figures =
      ComputeTrafficFigures(question.universe, options.weights, options.limit, threads, progress);
  if (shown) std::cerr << "\r\x1b[K" << std::flush;
  PresentFigures(question, figures, WriteTrafficJson, WriteTrafficText);
  return figures.found > 0 ? ChartExitAnswered : ChartExitNothing;
}

void DefineTraffic(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<TrafficOptions>();
  command
      ->add_option("--weights", options->weightsName,
                   "ports (the default: ports, sector 1 and the Star Dock weigh more) or "
                   "uniform (every sector alike)")
      ->check(CLI::IsMember({TrafficWeightsName(TrafficWeights::PortHeavy),
                             TrafficWeightsName(TrafficWeights::Uniform)}))
      ->each([options](const std::string& name) {
        options->weights = name == TrafficWeightsName(TrafficWeights::PortHeavy)
                               ? TrafficWeights::PortHeavy
                               : TrafficWeights::Uniform;
      });
  command
      ->add_option("--limit", options->limit,
                   "most sectors shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  command
      ->add_option("--threads", options->threads,
                   "threads for the searches above 1000 sectors, up to " +
                       std::to_string(MostTrafficThreads) + " (default: the cores available)")
      ->transform(CountCheck())
      ->check(CLI::Validator(
          [](const std::string& text) {
            // Read already as a count by CountCheck.
            if (std::stoll(text) <= MostTrafficThreads) return std::string();
            return "'" + text + "' is more threads than the most, " +
                   std::to_string(MostTrafficThreads);
          },
          "N", "thread count"));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerTraffic(*options, question);
  });
}

}  // namespace

const ChartCommand TrafficCommand{
    "traffic",
    "Traffic area analysis: the sectors the most routes between explored sectors pass "
    "through, the busiest first, with their traffic totals.",
    "traffic DATABASE [--weights ports|uniform] [--limit N] [--threads N] [--json]",
    DefineTraffic,
    {"/api/traffic", {{"weights", Option, "--weights"}, {"limit", Option, "--limit"}}, true},
};

}  // namespace halcyra
