// The traffic model: a weight for every sector, and for every sector the
// traffic of the routes between explored sectors that pass through it.
#pragma once

#include <cstdint>

#include "traffic/forward_search.h"
#include "universe/universe.h"

namespace halcyra {

struct Console;
class SearchNotes;

struct TrafficModel {
  std::int16_t weight[MaxSector + 1];  // sectors 1..MaxSector; 0 for sector 0
  double traffic[MaxSector + 1];       // sectors 1..MaxSector; whole numbers only
};

// The two ways of weighing the sectors.
enum class TrafficWeights { PortHeavy, Uniform };

// Asks "Port-heavy probabilities, (1) or uniform probabilities (2)?" and
// returns PortHeavy when the answer begins with 1, Uniform for every other
// answer.
TrafficWeights AskWeights(Console& console);

// Fills the weights of model as chosen.
void SetWeights(const Universe& universe, TrafficWeights weights, TrafficModel& model);

// Weighs each sector by its port class (no port 0, BBB and SSS 1, SBB and BSS
// 2, the other trading classes 4, HFS 10), then sector 1 with 20, then the
// Star Dock, when known, with 50.
void PortHeavyWeights(const Universe& universe, TrafficModel& model);

// Weighs every sector 1..MaxSector with 1.
void UniformWeights(TrafficModel& model);

// Sets every sector's traffic to 0.
void ClearTraffic(TrafficModel& model);

// For each explored sector in ascending order, tells notes its progress
// (the sector), runs the forward search from it and adds the route to every explored
// sector that search reached: each sector on a route, both ends included,
// gains its own weight plus the weight of the route's source.
void AccumulateTraffic(SearchNotes& notes, const Universe& universe, TrafficModel& model);

// Sets the weights, clears the totals and runs AccumulateTraffic: the
// totals of every sector, with the progress and the pushes a full queue
// refuses told to notes.
void ComputeTraffic(SearchNotes& notes, const Universe& universe, TrafficWeights weights,
                    TrafficModel& model);

// The sectors whose traffic is above 0, in the order the listing takes them.
struct TrafficRanking {
  int count;
  SectorNumber sectors[MaxSector];  // highest total first, equal totals by ascending sector
};

// Ranks the sectors of model by their totals.
void RankTraffic(const TrafficModel& model, TrafficRanking& ranking);

// The whole-number traffic that one AccumulateTraffic run adds, sectors
// 0..MaxSector, kept exactly until the run adds it to the model.
struct RouteTotals {
  std::int64_t traffic[MaxSector + 1];
};

// Adds to totals, in one pass over tree, what the routes from tree's source
// to every explored sector in it add.
void AddSourceTraffic(RouteTotals& totals, const TrafficModel& model, const ForwardWarps& warps,
                      const RouteTree& tree);

}  // namespace halcyra
