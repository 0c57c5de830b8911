// Menu item T: the accumulation with each weight choice and its short and
// long listings, on the console only (sent nowhere).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_fixture.h"
#include "traffic/traffic_analysis.h"

namespace halcyra::bench {
namespace {

// weights: "1" port-heavy, "2" uniform; shortReport: the answer to
// "Short report? ". Every "more?" is answered yes.
void BM_TrafficAnalysis(benchmark::State& state, const char* profile, const char* weights,
                        bool shortReport) {
  const Universe& universe = LoadedUniverse(profile);
  NullConsole null;
  DistanceTable table{};
  std::string script = std::string("n\n") + weights + "\nn\n" + (shortReport ? "y" : "n") + "\n";
  for (int i = 0; i < 10; ++i) script += "y\n";
  for (auto _ : state) {
    null.Script(script);
    TrafficAnalysis(null.console, universe, table);
  }
}
BENCHMARK_CAPTURE(BM_TrafficAnalysis, realistic_portheavy_short, "realistic", "1", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrafficAnalysis, realistic_uniform_long, "realistic", "2", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrafficAnalysis, dense_portheavy_short, "dense", "1", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrafficAnalysis, dense_uniform_long, "dense", "2", false)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halcyra::bench
