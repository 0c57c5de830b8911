// The traffic model: a weight for every sector, and for every sector the
// traffic of the routes between explored sectors that pass through it.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "routes/distances.h"
#include "universe/universe.h"

namespace halcyra {

struct TrafficModel {
  std::int16_t weight[MaxSector + 1];  // sectors 1..MaxSector
  double traffic[MaxSector + 1];       // sectors 1..MaxSector; whole numbers only
};

// Asks "Port-heavy probabilities, (1) or uniform probabilities (2)?" and
// fills the weights: port-heavy when the answer begins with 1, uniform for
// every other answer.
void ChooseWeights(Console& console, const Universe& universe, TrafficModel& model);

// Weighs each sector by its port class (no port 0, BBB and SSS 1, SBB and BSS
// 2, the other trading classes 4, HFS 10), then sector 1 with 20, then the
// Star Dock, when known, with 50.
void PortHeavyWeights(const Universe& universe, TrafficModel& model);

// Weighs every sector 1..MaxSector with 1.
void UniformWeights(TrafficModel& model);

// Sets every sector's traffic to 0.
void ClearTraffic(TrafficModel& model);

// For each explored sector in ascending order, writes its number and a blank,
// runs the forward distance search from it into globalDistances and adds the
// route to every explored sector that search reached.
void AccumulateTraffic(Console& console, const Universe& universe, TrafficModel& model,
                       DistanceTable& globalDistances);

// Adds the route from source to destination that the last search from source
// left in distances: each sector on it, both ends included, gains its own
// weight plus the weight of source. destination must have been reached.
void AddRouteTraffic(TrafficModel& model, const DistanceTable& distances, SectorNumber destination,
                     SectorNumber source);

// The whole-number traffic that one AccumulateTraffic run adds, sectors
// 0..MaxSector, kept exactly until the run adds it to the model.
struct RouteTotals {
  std::int64_t traffic[MaxSector + 1];
};

// Adds to totals, in one pass over the search tree, exactly what
// AddRouteTraffic would add for every explored sector that the last search
// reached; order is that search's order of reaching them (its source,
// explored, first).
void AddSourceTraffic(RouteTotals& totals, const TrafficModel& model, const Universe& universe,
                      const DistanceTable& distances, const SearchOrder& order);

}  // namespace halcyra
