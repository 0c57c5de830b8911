#include "traffic/traffic_model.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "console/console.h"
#include "routes/search_notes.h"
#include "universe/port_classes.h"

namespace halcyra {

TrafficWeights AskWeights(Console& console) {
  Write(console, "Port-heavy probabilities, (1) or uniform probabilities (2)?");
  return ReadAnswerCharacter(console) == '1' ? TrafficWeights::PortHeavy : TrafficWeights::Uniform;
}

void SetWeights(const Universe& universe, TrafficWeights weights, TrafficModel& model) {
  const auto entries = static_cast<std::size_t>(universe.sectorCount) + 1;
  if (model.weight.size() != entries) {
    model.weight.assign(entries, 0);
    model.traffic.assign(entries, 0);
  }
  if (weights == TrafficWeights::PortHeavy) {
    PortHeavyWeights(universe, model);
  } else {
    UniformWeights(model);
  }
}

void PortHeavyWeights(const Universe& universe, TrafficModel& model) {
  // By port class 0..8: BBB SBB BSB SSB BBS SBS BSS SSS HFS.
  static constexpr std::int16_t ClassWeights[] = {1, 2, 4, 4, 4, 4, 2, 1, 10};
  for (int s = 1; s <= universe.sectorCount; ++s) {
    const std::int8_t portClass = universe.sectors[s].portClass;  // NoPort or 0..8
    model.weight[s] = IsPortClass(portClass) ? ClassWeights[portClass] : 0;
  }
  model.weight[0] = 0;
  model.weight[1] = 20;
  // After sector 1, so that a Star Dock in sector 1 weighs 50.
  if (universe.spaceDock != 0) model.weight[universe.spaceDock] = 50;
}

void UniformWeights(TrafficModel& model) {
  model.weight[0] = 0;
  std::fill(model.weight.begin() + 1, model.weight.end(), std::int16_t{1});
}

void ClearTraffic(TrafficModel& model) {
  std::fill(model.traffic.begin() + 1, model.traffic.end(), 0.0);
}

namespace {

// The routes of one search form a tree: each reached sector hangs from the
// sector whose turn found it, one step nearer the source. A sector lies on
// the route to every explored sector of its subtree, so it gains (its weight
// + the source's weight) once per explored sector below it, itself
// included. The children of each entry are a range of later entries, so
// the counts come from one backward pass: below[e] is the sum of the counts
// of entries e and later, and a range's sum is the difference of two of
// them. Unexplored sectors and sector 0 are leaves that no route ends at.
// AllExplored: every entry of the tree is an explored sector (the search
// under the exact rules), which need not be looked up.
template <bool AllExplored>
void AddTreeTraffic(RouteTotals& totals, const TrafficModel& model, const ForwardWarps& warps,
                    const RouteTree& tree) {
  const std::int64_t sourceWeight = model.weight[tree.sectors[0]];
  std::int64_t(&below)[LargestSectorCount + 2] = totals.below;
  std::int64_t* const traffic = totals.traffic.data();
  const std::int32_t* const sectors = tree.sectors.data();
  const std::int32_t* const childStart = tree.childStart.data();
  const std::uint8_t* const explored = warps.explored.data();
  const std::int16_t* const weight = model.weight.data();
  below[tree.count] = 0;
  // Carried from entry k + 1 to entry k: below[k + 1], and below[] at the
  // end of k's children, which is where the children of k + 1 begin (the
  // entries past k are final by then).
  std::int64_t belowNext = 0;
  std::int64_t belowChildrenEnd = 0;
#pragma GCC unroll 4
  for (int k = tree.count - 1; k >= 0; --k) {
    const std::int32_t sector = sectors[k];
    const std::int64_t belowChildren = below[childStart[k]];
    const std::int64_t routes =
        (AllExplored ? 1 : explored[sector]) + belowChildren - belowChildrenEnd;
    belowChildrenEnd = belowChildren;
    belowNext += routes;
    below[k] = belowNext;
    traffic[sector] += routes * (weight[sector] + sourceWeight);
  }
}

}  // namespace

void AddSourceTraffic(RouteTotals& totals, const TrafficModel& model, const ForwardWarps& warps,
                      const RouteTree& tree) {
  if (totals.traffic.size() != warps.explored.size())
    totals.traffic.assign(warps.explored.size(), 0);
  if (warps.boundedQueue) {
    AddTreeTraffic<false>(totals, model, warps, tree);
  } else {
    AddTreeTraffic<true>(totals, model, warps, tree);
  }
}

void AccumulateTraffic(SearchNotes& notes, const Universe& universe, TrafficModel& model) {
  ForwardWarps warps;
  BuildForwardWarps(universe, warps);
  auto totals = std::make_unique<RouteTotals>();
  totals->traffic.assign(warps.explored.size(), 0);
  auto tree = std::make_unique<RouteTree>();
  for (int i = 1; i <= universe.sectorCount; ++i) {
    if (universe.sectors[i].warpCount == 0) continue;
    notes.Progress(static_cast<SectorNumber>(i));
    SearchRoutes(notes, warps, static_cast<SectorNumber>(i), *tree);
    AddSourceTraffic(*totals, model, warps, *tree);
  }
  // Whole numbers far below 2^53 add up exactly in any order, so the totals
  // are those of adding every route's share to model.traffic in turn.
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (totals->traffic[s] != 0) model.traffic[s] += static_cast<double>(totals->traffic[s]);
  }
}

void AccumulateTrafficInThreads(const Universe& universe, TrafficModel& model, int threadCount,
                                const TrafficProgress& progress) {
  ForwardWarps warps;
  BuildForwardWarps(universe, warps);
  std::vector<SectorNumber> sources;
  for (int i = 1; i <= universe.sectorCount; ++i) {
    if (universe.sectors[i].warpCount != 0) sources.push_back(i);
  }
  const int all = static_cast<int>(sources.size());
  threadCount = std::clamp(std::min(threadCount, all), 1, MostTrafficThreads);
  std::vector<std::unique_ptr<RouteTotals>> totals(static_cast<std::size_t>(threadCount));
  for (auto& part : totals) part = std::make_unique<RouteTotals>();
  std::atomic<int> done{0};
  // Thread t takes sources t, t + threadCount, ...: a fixed share, so that
  // its totals, and the sum of them in thread order, never vary.
  const auto search = [&](int t) {
    CountedSearchNotes quiet;
    auto tree = std::make_unique<RouteTree>();
    RouteTotals& mine = *totals[static_cast<std::size_t>(t)];
    mine.traffic.assign(warps.explored.size(), 0);
    for (int k = t; k < all; k += threadCount) {
      SearchRoutes(quiet, warps, sources[static_cast<std::size_t>(k)], *tree);
      AddSourceTraffic(mine, model, warps, *tree);
      done.fetch_add(1, std::memory_order_relaxed);
    }
  };
  if (threadCount == 1 && progress == nullptr) {
    search(0);
  } else {
    // The calling thread only watches, so that it can show the progress,
    // from a second on and ten times a second.
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(threadCount));
    int started = 0;
    try {
      for (; started < threadCount; ++started) threads.emplace_back(search, started);
    } catch (const std::system_error&) {
      // The shares of the threads that could not start, searched here: the
      // same totals, in the same order.
      for (int t = started; t < threadCount; ++t) search(t);
    }
    const auto start = std::chrono::steady_clock::now();
    auto next = start + std::chrono::seconds(1);
    while (progress != nullptr && done.load(std::memory_order_relaxed) < all) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (std::chrono::steady_clock::now() < next) continue;
      progress(done.load(std::memory_order_relaxed), all);
      next += std::chrono::milliseconds(100);
    }
    for (std::thread& thread : threads) thread.join();
  }
  for (int s = 1; s <= universe.sectorCount; ++s) {
    std::int64_t sum = 0;
    for (const auto& part : totals) sum += part->traffic[s];
    if (sum != 0) model.traffic[s] += static_cast<double>(sum);
  }
}

void ComputeTraffic(SearchNotes& notes, const Universe& universe, TrafficWeights weights,
                    TrafficModel& model) {
  SetWeights(universe, weights, model);
  ClearTraffic(model);
  AccumulateTraffic(notes, universe, model);
}

// The listing's passes each take the first sector of the highest total
// above 0 and then set that total to 0: the sectors by total descending,
// equal totals by ascending sector.
void RankTraffic(const TrafficModel& model, TrafficRanking& ranking) {
  ranking.sectors.clear();
  for (std::size_t s = 1; s < model.traffic.size(); ++s) {
    if (model.traffic[s] > 0) ranking.sectors.push_back(static_cast<SectorNumber>(s));
  }
  ranking.count = static_cast<int>(ranking.sectors.size());
  // A strict order on distinct sectors, so an unstable sort gives the same
  // sequence as the passes.
  std::sort(ranking.sectors.begin(), ranking.sectors.end(),
            [&model](SectorNumber a, SectorNumber b) {
              if (model.traffic[a] != model.traffic[b]) return model.traffic[a] > model.traffic[b];
              return a < b;
            });
}

}  // namespace halcyra
