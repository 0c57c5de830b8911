// Menu item T: the accumulation with each weight choice and its short and
// long listings, on the console only (sent nowhere).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_fixture.h"
#include "routes/search_notes.h"
#include "traffic/forward_search.h"
#include "traffic/traffic_analysis.h"

namespace halcyra::bench {
namespace {

// weights: "1" port-heavy, "2" uniform; shortReport: the answer to
// "Short report? ". Every "more?" is answered yes.
void BM_TrafficAnalysis(benchmark::State& state, const char* profile, const char* weights,
                        bool shortReport) {
  const Universe& universe = LoadedUniverse(profile);
  NullConsole null;
  std::string script = std::string("n\n") + weights + "\nn\n" + (shortReport ? "y" : "n") + "\n";
  for (int i = 0; i < 10; ++i) script += "y\n";
  for (auto _ : state) {
    null.Script(script);
    TrafficAnalysis(null.console, universe);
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

// The traffic analysis's searches alone: one from every explored sector.
void BM_SearchRoutesFromEverySector(benchmark::State& state, const char* profile) {
  const Universe& universe = LoadedUniverse(profile);
  NullConsole null;
  ConsoleSearchNotes notes(null.console);
  auto warps = std::make_unique<ForwardWarps>();
  BuildForwardWarps(universe, *warps);
  auto tree = std::make_unique<RouteTree>();
  for (auto _ : state) {
    for (int s = 1; s <= MaxSector; ++s) {
      if (universe.sectors[s].warpCount == 0) continue;
      SearchRoutes(notes, *warps, static_cast<SectorNumber>(s), *tree);
    }
    benchmark::DoNotOptimize(tree->count);
  }
}
BENCHMARK_CAPTURE(BM_SearchRoutesFromEverySector, realistic, "realistic")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchRoutesFromEverySector, dense, "dense")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halcyra::bench
