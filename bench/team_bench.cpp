// halcyra-chart's team play at 20,000 sectors: merge and diff of two
// databases as whole runs (command line, reading both files, the answer),
// in-process, the answer sent nowhere and the merged database to /dev/null,
// which is written directly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_fixture.h"
#include "chart/chart_program.h"

namespace halcyra::bench {
namespace {

void BM_Team(benchmark::State& state, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin() + 1,
                   {UniversePath("realistic-20000"), UniversePath("realistic-20000-b")});
  arguments.insert(arguments.end(), {"--sectors", "20000"});
  NullBuffer sink;
  std::ostream out(&sink);
  std::ostream err(&sink);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunChart(arguments, out, err));
  }
}

BENCHMARK_CAPTURE(BM_Team, merge_20000, {"merge", "-o", "/dev/null"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Team, merge_json_20000, {"merge", "-o", "/dev/null", "--json"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Team, diff_20000, {"diff"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Team, diff_json_20000, {"diff", "--json"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halcyra::bench
