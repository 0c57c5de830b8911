// Loading a 1000-sector database file.
#include <benchmark/benchmark.h>

#include "bench/bench_fixture.h"

namespace halcyra::bench {
namespace {

void BM_LoadDatabase(benchmark::State& state, const char* profile) {
  auto universe = std::make_unique<Universe>();
  NullConsole null;
  // One Universe is filled again and again, so each iteration clears it first; the clearing and
  // the building of the path are therefore part of the measured time, while allocating the
  // universe isn't.
  for (auto _ : state) {
    ClearUniverse(*universe);
    std::string name = UniversePath(profile);
    LoadDatabase(null.console, *universe, name);
    benchmark::DoNotOptimize(universe->sectors[1].warpCount);
  }
}
BENCHMARK_CAPTURE(BM_LoadDatabase, realistic, "realistic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadDatabase, dense, "dense")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halcyra::bench
