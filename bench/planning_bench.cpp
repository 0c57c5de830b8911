// The planning commands of halcyra-chart as whole runs in-process (command
// line, loading the database file, the answer sent nowhere) on the
// realistic generated universes of 1000, 5000 and 20,000 sectors: explore
// with 12 stops and with 30, find, nearest over several conditions, and
// pairs ranked per warp.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_fixture.h"
#include "chart/chart_program.h"

namespace halcyra::bench {
namespace {

// The first explored sector from sectors / 1000 on: where explore starts.
std::string Start(int sectors) {
  const Universe& universe = LargeUniverse(sectors);
  int start = sectors / MaxSector;
  while (universe.sectors[start].warpCount == 0) ++start;
  return std::to_string(start);
}

// Runs arguments on the universe of range(0) sectors; "START" stands for
// Start(sectors).
void BM_LargePlanning(benchmark::State& state, std::vector<std::string> arguments) {
  const int sectors = static_cast<int>(state.range(0));
  for (std::string& argument : arguments) {
    if (argument == "START") argument = Start(sectors);
  }
  arguments.insert(arguments.begin() + 1, UniversePath(LargeName(sectors).c_str()));
  arguments.insert(arguments.end(), {"--sectors", std::to_string(sectors)});
  NullBuffer sink;
  std::ostream out(&sink);
  std::ostream err(&sink);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunChart(arguments, out, err));
  }
}

#define PLANNING_BENCHMARK(name, ...)                                              \
  BENCHMARK_CAPTURE(BM_LargePlanning, name, std::vector<std::string>{__VA_ARGS__}) \
      ->Arg(1000)                                                                  \
      ->Arg(5000)                                                                  \
      ->Arg(20000)                                                                 \
      ->Unit(benchmark::kMicrosecond)

PLANNING_BENCHMARK(explore_12, "explore", "START");
PLANNING_BENCHMARK(explore_12_back_json, "explore", "START", "--back", "--json");
PLANNING_BENCHMARK(explore_30, "explore", "START", "--stops", "30");
PLANNING_BENCHMARK(find_port, "find", "--port", "BBS");
PLANNING_BENCHMARK(find_sells, "find", "--sells", "F");
PLANNING_BENCHMARK(find_note_json, "find", "--note", "a", "--json");
PLANNING_BENCHMARK(find_sells_amount, "find", "--sells", "E", "--min-amount", "1000");
PLANNING_BENCHMARK(nearest_conditions, "nearest", "START", "--buys", "F", "--dead-end", "--limit",
                   "0");
PLANNING_BENCHMARK(course_avoid_marked, "course", "START", "2", "--avoid-marked", "fighters");
PLANNING_BENCHMARK(pairs_per_warp, "pairs", "--sort", "per-warp", "--limit", "0");

}  // namespace
}  // namespace halcyra::bench
