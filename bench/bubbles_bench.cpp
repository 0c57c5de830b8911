// The bubble analysis in-process on the generated universes: the blocks of
// the link graph alone, and every bubble, nested ones too, described whole;
// then on the realistic universes of 1000, 5000 and 20,000 sectors, and the
// one bubble of one sector there.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_fixture.h"
#include "routes/bubbles.h"
#include "routes/link_blocks.h"

namespace halcyra::bench {
namespace {

void BM_LinkBlocks(benchmark::State& state, const char* profile) {
  const Universe& universe = LoadedUniverse(profile);
  for (auto _ : state) {
    const LinkBlocks blocks = FindLinkBlocks(BuildLinkGraph(universe));
    benchmark::DoNotOptimize(blocks.blockCount);
  }
}
BENCHMARK_CAPTURE(BM_LinkBlocks, realistic, "realistic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinkBlocks, dense, "dense")->Unit(benchmark::kMicrosecond);

void BM_FindBubbles(benchmark::State& state, const char* profile, bool nested) {
  const Universe& universe = LoadedUniverse(profile);
  const BubbleSelection selection{1, 0, nested};
  for (auto _ : state) {
    const BubbleFigures figures = FindBubbles(universe, selection);
    benchmark::DoNotOptimize(figures.bubbles.size());
  }
}
BENCHMARK_CAPTURE(BM_FindBubbles, outermost_realistic, "realistic", false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindBubbles, outermost_dense, "dense", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindBubbles, nested_realistic, "realistic", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindBubbles, nested_dense, "dense", true)->Unit(benchmark::kMicrosecond);

// The bubbles of the realistic universe of range(0) sectors: the command's
// own choice (two sectors or more, outermost only), and every bubble, nested
// ones too.
void BM_LargeBubbles(benchmark::State& state, bool everyBubble) {
  const Universe& universe = LargeUniverse(static_cast<int>(state.range(0)));
  const BubbleSelection selection = everyBubble ? BubbleSelection{1, 0, true} : BubbleSelection{};
  for (auto _ : state) {
    const BubbleFigures figures = FindBubbles(universe, selection);
    benchmark::DoNotOptimize(figures.bubbles.size());
  }
}
BENCHMARK_CAPTURE(BM_LargeBubbles, command, false)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LargeBubbles, every_nested, true)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

// The outermost bubble of one sector alone, as sector looks it up, on the
// realistic universe of range(0) sectors: the whole analysis it replaces is
// BM_LargeBubbles above.
void BM_OneSectorsBubble(benchmark::State& state) {
  const Universe& universe = LargeUniverse(static_cast<int>(state.range(0)));
  const std::vector<SectorNumber> sector{universe.sectorCount / 2};
  for (auto _ : state) {
    const std::vector<SectorBubble> found = FindSectorBubbles(universe, sector);
    benchmark::DoNotOptimize(found.front().gate);
  }
}
BENCHMARK(BM_OneSectorsBubble)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halcyra::bench
