#include "traffic/traffic_model.h"

#include <algorithm>

#include "console/console.h"
#include "routes/search_notes.h"

namespace halcyra {

TrafficWeights AskWeights(Console& console) {
  Write(console, "Port-heavy probabilities, (1) or uniform probabilities (2)?");
  return ReadAnswerCharacter(console) == '1' ? TrafficWeights::PortHeavy : TrafficWeights::Uniform;
}

void SetWeights(const Universe& universe, TrafficWeights weights, TrafficModel& model) {
  if (weights == TrafficWeights::PortHeavy) {
    PortHeavyWeights(universe, model);
  } else {
    UniformWeights(model);
  }
}

void PortHeavyWeights(const Universe& universe, TrafficModel& model) {
  // By port class 0..8: BBB SBB BSB SSB BBS SBS BSS SSS HFS.
  static constexpr std::int16_t ClassWeights[] = {1, 2, 4, 4, 4, 4, 2, 1, 10};
  for (int s = 1; s <= MaxSector; ++s) {
    const std::int8_t portClass = universe.sectors[s].portClass;  // NoPort or 0..8
    model.weight[s] = portClass >= 0 && portClass <= 8 ? ClassWeights[portClass] : 0;
  }
  model.weight[0] = 0;
  model.weight[1] = 20;
  // After sector 1, so that a Star Dock in sector 1 weighs 50.
  if (universe.spaceDock != 0) model.weight[universe.spaceDock] = 50;
}

void UniformWeights(TrafficModel& model) {
  model.weight[0] = 0;
  for (int s = 1; s <= MaxSector; ++s) model.weight[s] = 1;
}

void ClearTraffic(TrafficModel& model) {
  for (int s = 1; s <= MaxSector; ++s) model.traffic[s] = 0;
}

// The routes of one search form a tree: each reached sector hangs from the
// sector whose turn found it, one step nearer the source. A sector lies on
// the route to every explored sector of its subtree, so it gains (its weight
// + the source's weight) once per explored sector below it, itself
// included. The children of each entry are a range of later entries, so
// the counts come from one backward pass: below[e] is the sum of the counts
// of entries e and later, and a range's sum is the difference of two of
// them. Unexplored sectors and sector 0 are leaves that no route ends at.
void AddSourceTraffic(RouteTotals& totals, const TrafficModel& model, const ForwardWarps& warps,
                      const RouteTree& tree) {
  const int sourceWeight = model.weight[tree.sectors[0]];
  std::int32_t below[MaxSector + 2];
  below[tree.count] = 0;
  for (int k = tree.count - 1; k >= 0; --k) {
    const std::int32_t sector = tree.sectors[k];
    const std::int32_t routes =
        warps.explored[sector] + below[tree.childStart[k]] - below[tree.childStart[k + 1]];
    below[k] = below[k + 1] + routes;
    totals.traffic[sector] += std::int64_t{routes} * (model.weight[sector] + sourceWeight);
  }
}

void AccumulateTraffic(SearchNotes& notes, const Universe& universe, TrafficModel& model) {
  ForwardWarps warps;
  BuildForwardWarps(universe, warps);
  RouteTotals totals{};
  RouteTree tree;
  for (int i = 1; i <= MaxSector; ++i) {
    if (universe.sectors[i].warpCount == 0) continue;
    notes.Progress(static_cast<SectorNumber>(i));
    SearchRoutes(notes, warps, static_cast<SectorNumber>(i), tree);
    AddSourceTraffic(totals, model, warps, tree);
  }
  // Whole numbers far below 2^53 add up exactly in any order, so the totals
  // are those of adding every route's share to model.traffic in turn.
  for (int s = 1; s <= MaxSector; ++s) {
    if (totals.traffic[s] != 0) model.traffic[s] += static_cast<double>(totals.traffic[s]);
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
  ranking.count = 0;
  for (int s = 1; s <= MaxSector; ++s) {
    if (model.traffic[s] > 0) ranking.sectors[ranking.count++] = static_cast<SectorNumber>(s);
  }
  // A strict order on distinct sectors, so an unstable sort gives the same
  // sequence as the passes.
  std::sort(ranking.sectors, ranking.sectors + ranking.count,
            [&model](SectorNumber a, SectorNumber b) {
              if (model.traffic[a] != model.traffic[b]) return model.traffic[a] > model.traffic[b];
              return a < b;
            });
}

}  // namespace halcyra
