// The route through thirteen stops in the best order: the whole run of
// halcyra-chart, and the planning alone on a loaded universe; then both on
// the realistic universes of 1000, 5000 and 20,000 sectors.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_fixture.h"
#include "chart/chart_program.h"
#include "chart/figures/route_plan.h"

namespace halcyra::bench {
namespace {

// Twelve stops after the first, spread over the universe.
const std::vector<int> Stops{1, 787, 42, 118, 902, 256, 640, 333, 71, 512, 999, 450, 205};

std::vector<std::string> RouteArguments(const char* profile, bool back) {
  std::vector<std::string> arguments{"route", UniversePath(profile), "--best-order"};
  if (back) arguments.emplace_back("--back");
  for (const int stop : Stops) arguments.push_back(std::to_string(stop));
  return arguments;
}

void BM_RouteRun(benchmark::State& state, const char* profile, bool back) {
  const std::vector<std::string> arguments = RouteArguments(profile, back);
  NullBuffer sink;
  std::ostream out(&sink);
  std::ostream err(&sink);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunChart(arguments, out, err));
  }
}

void BM_PlanBestRoute(benchmark::State& state, const char* profile, bool back) {
  const Universe& universe = LoadedUniverse(profile);
  const auto avoid = std::make_unique<AvoidSet>();
  RoutePlan plan;
  for (auto _ : state) {
    PlanBestRoute(universe, Stops, back, avoid.get(), plan);
    benchmark::DoNotOptimize(plan.length);
  }
}

BENCHMARK_CAPTURE(BM_RouteRun, best_order_realistic, "realistic", false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RouteRun, best_order_back_realistic, "realistic", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RouteRun, best_order_dense, "dense", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlanBestRoute, realistic, "realistic", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlanBestRoute, back_dense, "dense", true)->Unit(benchmark::kMicrosecond);

// The stops above spread the same way over a universe of that many sectors
// (each number scaled by sectors / 1000).
std::vector<int> LargeStops(int sectors) {
  std::vector<int> stops;
  stops.reserve(Stops.size());
  for (const int stop : Stops) stops.push_back(stop * sectors / MaxSector);
  return stops;
}

void BM_LargeRouteRun(benchmark::State& state) {
  const int sectors = static_cast<int>(state.range(0));
  std::vector<std::string> arguments{"route", UniversePath(LargeName(sectors).c_str()),
                                     "--best-order", "--sectors", std::to_string(sectors)};
  for (const int stop : LargeStops(sectors)) arguments.push_back(std::to_string(stop));
  NullBuffer sink;
  std::ostream out(&sink);
  std::ostream err(&sink);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunChart(arguments, out, err));
  }
}
BENCHMARK(BM_LargeRouteRun)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_LargePlanBestRoute(benchmark::State& state) {
  const int sectors = static_cast<int>(state.range(0));
  const Universe& universe = LargeUniverse(sectors);
  const std::vector<int> stops = LargeStops(sectors);
  RoutePlan plan;
  for (auto _ : state) {
    PlanBestRoute(universe, stops, false, nullptr, plan);
    benchmark::DoNotOptimize(plan.length);
  }
}
BENCHMARK(BM_LargePlanBestRoute)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halcyra::bench
