// The traffic command of halcyra-chart: the busiest sectors of the routes
// between explored sectors, with their totals, as menu item T of halcyra ranks
// them.
#include <sched.h>
#include <unistd.h>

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
  std::string weights = "ports";
  int limit = DefaultLimit;
  int threads = 0;  // 0: the cores available to the process
};

// The cores this process may run on.
int AvailableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(1, CPU_COUNT(&cores));
}

// Where the progress line goes: standard error, when it is a terminal.
struct ProgressLine {
  std::ostream& err;
  bool shown = false;
};

void ShowProgress(int done, int all, void* context) {
  auto& line = *static_cast<ProgressLine*>(context);
  line.err << "\rtraffic: " << done << " of " << all << " sources searched" << std::flush;
  line.shown = true;
}

int AnswerTraffic(const TrafficOptions& options, const ChartQuestion& question) {
  const int threads = options.threads > 0 ? options.threads : AvailableCores();
  // A line updated in place, only where a player watches it: on the
  // terminal itself, past the filter of the answer's diagnostics.
  ProgressLine line{std::cerr};
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const TrafficFigures figures =
      ComputeTrafficFigures(question.universe, options.weights, options.limit, threads,
                            terminal ? ShowProgress : nullptr, &line);
  if (line.shown) line.err << "\r\x1b[K" << std::flush;
  PresentFigures(question, figures, WriteTrafficJson, WriteTrafficText);
  return figures.found > 0 ? ChartExitAnswered : ChartExitNothing;
}

void DefineTraffic(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<TrafficOptions>();
  command
      ->add_option("--weights", options->weights,
                   "ports (the default: ports, sector 1 and the Star Dock weigh more) or "
                   "uniform (every sector alike)")
      ->check(CLI::IsMember({"ports", "uniform"}));
  command
      ->add_option("--limit", options->limit,
                   "most sectors shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  command
      ->add_option("--threads", options->threads,
                   "threads for the searches above 1000 sectors (default: the cores available)")
      ->transform(CountCheck());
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
