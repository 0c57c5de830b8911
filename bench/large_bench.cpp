// Universes larger than the menu program's, as halcyra-chart --sectors reads
// them: the realistic generated universes of 1000, 5000 and 20,000 sectors,
// read, searched for courses, and ranked by traffic on one thread and on
// many, beside the reference of one tight search loop over compact warps;
// and the whole bubbles command on them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_fixture.h"
#include "chart/chart_program.h"
#include "chart/figures/course_search.h"
#include "traffic/forward_search.h"
#include "traffic/traffic_model.h"
#include "universe/database_reader.h"

namespace halcyra::bench {
namespace {

void BM_LargeRead(benchmark::State& state) {
  const int sectors = static_cast<int>(state.range(0));
  const std::string& bytes = LargeBytes(sectors);
  auto universe = std::make_unique<Universe>();
  DroppedNotes notes;
  for (auto _ : state) {
    SizeUniverse(*universe, sectors);
    benchmark::DoNotOptimize(ReadDatabase(notes, *universe, bytes).outcome);
  }
}
BENCHMARK(BM_LargeRead)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Courses from one explored sector to every sector it reaches.
void BM_LargeCourses(benchmark::State& state) {
  const Universe& universe = LargeUniverse(static_cast<int>(state.range(0)));
  int origin = 1;
  while (universe.sectors[origin].warpCount == 0) ++origin;
  auto search = std::make_unique<CourseSearch>();
  for (auto _ : state) {
    SearchCoursesFrom(universe, origin, nullptr, *search);
    benchmark::DoNotOptimize(search->reached);
  }
}
BENCHMARK(BM_LargeCourses)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The traffic totals of the exact searches, on range(1) threads (0: as
// many as the machine has).
void BM_LargeTraffic(benchmark::State& state) {
  const Universe& universe = LargeUniverse(static_cast<int>(state.range(0)));
  const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1))
                                         : static_cast<int>(std::thread::hardware_concurrency());
  auto model = std::make_unique<TrafficModel>();
  for (auto _ : state) {
    SetWeights(universe, TrafficWeights::PortHeavy, *model);
    ClearTraffic(*model);
    AccumulateTrafficInThreads(universe, *model, threads);
    benchmark::DoNotOptimize(model->traffic[1]);
  }
}
BENCHMARK(BM_LargeTraffic)
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Args({20000, 1})
    ->Args({20000, 4})
    ->Args({20000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reference for the traffic searches: one breadth-first search from
// every explored sector over the same compact warp rows, with a queue and a
// mark per sector and nothing else (no tree, no totals), on one thread.
void BM_LargeTightSearchLoop(benchmark::State& state) {
  const Universe& universe = LargeUniverse(static_cast<int>(state.range(0)));
  auto warps = std::make_unique<ForwardWarps>();
  BuildForwardWarps(universe, *warps);
  const int n = warps->sectorCount;
  // A mark is the number of the search that reached the sector: no clearing
  // between searches.
  std::vector<std::int32_t> reachedBy(static_cast<std::size_t>(n) + 1 + MaxWarps, 0);
  std::vector<std::int32_t> queue(static_cast<std::size_t>(n) + 1);
  for (auto _ : state) {
    std::int64_t reached = 0;
    std::int32_t search = 0;
    std::fill(reachedBy.begin(), reachedBy.end(), 0);
    for (int source = 1; source <= n; ++source) {
      if (!warps->explored[source]) continue;
      ++search;
      int head = 0;
      int tail = 0;
      queue[tail++] = source;
      reachedBy[source] = search;
      while (head < tail) {
        const auto& row = warps->to[queue[head++]];
        for (int j = 0; j < MaxWarps; ++j) {
          const SectorNumber next = row[j];
          if (next > n || reachedBy[next] == search) continue;
          reachedBy[next] = search;
          queue[tail++] = next;
        }
      }
      reached += tail;
    }
    benchmark::DoNotOptimize(reached);
  }
}
BENCHMARK(BM_LargeTightSearchLoop)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The whole bubbles command in-process (reading, the analysis, the listing
// written nowhere) on the realistic universe of range(0) sectors.
void BM_LargeBubblesRun(benchmark::State& state) {
  const int sectors = static_cast<int>(state.range(0));
  const std::vector<std::string> arguments{"bubbles", UniversePath(LargeName(sectors).c_str()),
                                           "--sectors", std::to_string(sectors)};
  NullBuffer sink;
  std::ostream out(&sink);
  std::ostream err(&sink);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunChart(arguments, out, err));
  }
}
BENCHMARK(BM_LargeBubblesRun)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halcyra::bench
