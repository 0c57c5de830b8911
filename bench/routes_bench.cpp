// The distance engine and the menu items C, D, S and B, console output
// sent nowhere.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_fixture.h"
#include "routes/bottlenecks.h"
#include "routes/controlled_sectors.h"
#include "routes/dead_ends.h"
#include "routes/distances.h"
#include "routes/search_notes.h"
#include "routes/stellar_dispersion.h"

namespace halcyra::bench {
namespace {

// The first explored sector with the most warps: a source inside the core.
SectorNumber BusySector(const Universe& universe) {
  SectorNumber best = 1;
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe.sectors[s].warpCount > universe.sectors[best].warpCount)
      best = static_cast<SectorNumber>(s);
  }
  return best;
}

void BM_ComputeDistances(benchmark::State& state, const char* profile, bool backward) {
  const Universe& universe = LoadedUniverse(profile);
  NullConsole null;
  ConsoleSearchNotes notes(null.console);
  DistanceTable table{};
  const SectorNumber source = BusySector(universe);
  for (auto _ : state) {
    ComputeDistances(notes, universe, source, table, backward, true);
    benchmark::DoNotOptimize(table.entries[MaxSector].distance);
  }
}
BENCHMARK_CAPTURE(BM_ComputeDistances, forward_realistic, "realistic", false);
BENCHMARK_CAPTURE(BM_ComputeDistances, forward_dense, "dense", false);
BENCHMARK_CAPTURE(BM_ComputeDistances, both_realistic, "realistic", true);
BENCHMARK_CAPTURE(BM_ComputeDistances, both_dense, "dense", true);

// The universe of profile with its space lane marks taken off, so that the
// controlled-sector flood, which stops at the first lane, covers it whole.
const Universe& WithoutSpaceLanes(const char* profile) {
  static std::unique_ptr<Universe> copies[2];
  std::unique_ptr<Universe>& copy = copies[std::string(profile) == "dense" ? 1 : 0];
  if (!copy) {
    copy = std::make_unique<Universe>(LoadedUniverse(profile));
    for (auto& sector : copy->sectors) sector.flags &= ~FlagSpaceLane;
  }
  return *copy;
}

// C with an empty border: the flood from one sector over the whole
// universe, answering no at every "Stop?" and at "Again?".
void BM_ControlledSectors(benchmark::State& state, const char* profile) {
  const Universe& universe = WithoutSpaceLanes(profile);
  NullConsole null;
  const std::string answers =
      "0\n" + std::to_string(BusySector(universe)) + "\n" + std::string(120, 'n') + "\n";
  std::string script;
  for (char c : answers) {
    script += c;
    if (c == 'n') script += '\n';
  }
  for (auto _ : state) {
    null.Script(script);
    ControlledSectorStatus(null.console, universe);
  }
}
BENCHMARK_CAPTURE(BM_ControlledSectors, realistic, "realistic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ControlledSectors, dense, "dense")->Unit(benchmark::kMicrosecond);

// D: the distribution, then the listing of every length up to the longest.
void BM_DeadEnds(benchmark::State& state, const char* profile) {
  const Universe& universe = LoadedUniverse(profile);
  NullConsole null;
  int longest = 0;
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe.sectors[s].warpCount == 1) {
      longest = std::max<int>(longest, TunnelLength(universe, static_cast<SectorNumber>(s)));
    }
  }
  std::string script;
  for (int length = 1; length <= longest; ++length) script += std::to_string(length) + "\n";
  script += "0\n";
  for (auto _ : state) {
    null.Script(script);
    DeadEndAnalysis(null.console, universe);
  }
}
BENCHMARK_CAPTURE(BM_DeadEnds, realistic, "realistic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DeadEnds, dense, "dense")->Unit(benchmark::kMicrosecond);

// S from several sectors, one run each.
void BM_StellarDispersion(benchmark::State& state, const char* profile) {
  const Universe& universe = LoadedUniverse(profile);
  NullConsole null;
  ConsoleSearchNotes notes(null.console);
  DistanceTable table{};
  const int sources[] = {1, BusySector(universe), 250, 500, 999};
  std::size_t next = 0;
  for (auto _ : state) {
    null.Script(std::to_string(sources[next++ % std::size(sources)]) + "\n");
    StellarDispersion(null.console, universe, table);
  }
}
BENCHMARK_CAPTURE(BM_StellarDispersion, realistic, "realistic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StellarDispersion, dense, "dense")->Unit(benchmark::kMicrosecond);

// B with minimum depth 1: every bottle listed.
void BM_Bottlenecks(benchmark::State& state, const char* profile) {
  const Universe& universe = LoadedUniverse(profile);
  NullConsole null;
  for (auto _ : state) {
    null.Script("1\n");
    BottleneckAnalysis(null.console, universe);
  }
}
BENCHMARK_CAPTURE(BM_Bottlenecks, realistic, "realistic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Bottlenecks, dense, "dense")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halcyra::bench
