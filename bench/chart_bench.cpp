// halcyra-chart: each command as a whole run (command line, loading the
// database file, the answer), in-process, with the answer sent nowhere.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_fixture.h"
#include "chart/chart_program.h"

namespace halcyra::bench {
namespace {

// Takes the arguments by value because it changes them: the command comes first and the database
// path goes in right after it, so {"course", "1", "787"} runs as course PATH 1 787. The list
// therefore needs at least the command name, or begin() + 1 would point past the end.
void BM_Chart(benchmark::State& state, const char* profile, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin() + 1, UniversePath(profile));
  NullBuffer sink;
  std::ostream out(&sink);
  std::ostream err(&sink);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunChart(arguments, out, err));
  }
}

// Registers one command on both universes. The variadic part carries the commas of the argument
// list into the braces, which the preprocessor doesn't treat as grouping. The last registration
// has no semicolon, so each use supplies it.
#define CHART_BENCHMARK(name, ...)                                          \
  BENCHMARK_CAPTURE(BM_Chart, name##_realistic, "realistic", {__VA_ARGS__}) \
      ->Unit(benchmark::kMicrosecond);                                      \
  BENCHMARK_CAPTURE(BM_Chart, name##_dense, "dense", {__VA_ARGS__})->Unit(benchmark::kMicrosecond)

CHART_BENCHMARK(course, "course", "1", "787");
CHART_BENCHMARK(course_json, "course", "1", "787", "--json");
CHART_BENCHMARK(sector, "sector", "787", "1", "42");
CHART_BENCHMARK(nearest, "nearest", "1", "--buys", "O", "--limit", "0");
CHART_BENCHMARK(pairs, "pairs", "--limit", "0", "--json");
CHART_BENCHMARK(export_json, "export");
CHART_BENCHMARK(export_database, "export", "--format", "database");
CHART_BENCHMARK(dispersion, "dispersion", "787");
CHART_BENCHMARK(deadends, "deadends", "--json");
CHART_BENCHMARK(bottlenecks, "bottlenecks", "--json");
CHART_BENCHMARK(traffic, "traffic", "--limit", "0");
CHART_BENCHMARK(inside, "inside", "--border", "", "--inside", "16");
CHART_BENCHMARK(bubbles, "bubbles", "--json");
CHART_BENCHMARK(map_around, "map", "--around", "787", "--mark", "deadends");

}  // namespace
}  // namespace halcyra::bench
