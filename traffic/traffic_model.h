// The traffic model: a weight for every sector, and for every sector the
// traffic of the routes between explored sectors that pass through it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "traffic/forward_search.h"
#include "universe/universe.h"

namespace halcyra {

struct Console;
class SearchNotes;

// Made for the menu program's universe; SetWeights sizes it to another.
struct TrafficModel {
  std::vector<std::int16_t> weight = std::vector<std::int16_t>(MaxSector + 1);  // 0 for sector 0
  std::vector<double> traffic = std::vector<double>(MaxSector + 1);  // whole numbers only
};

// The two ways of weighing the sectors.
enum class TrafficWeights { PortHeavy, Uniform };

// Asks "Port-heavy probabilities, (1) or uniform probabilities (2)?" and
// returns PortHeavy when the answer begins with 1, Uniform for every other
// answer.
TrafficWeights AskWeights(Console& console);

// Sizes model to universe and fills its weights as chosen.
void SetWeights(const Universe& universe, TrafficWeights weights, TrafficModel& model);

// Weighs each sector by its port class (no port 0, BBB and SSS 1, SBB and BSS
// 2, the other trading classes 4, HFS 10), then sector 1 with 20, then the
// Star Dock, when known, with 50.
void PortHeavyWeights(const Universe& universe, TrafficModel& model);

// Weighs every sector 1..N of model with 1.
void UniformWeights(TrafficModel& model);

// Sets every sector's traffic to 0.
void ClearTraffic(TrafficModel& model);

// For each explored sector in ascending order, tells notes its progress
// (the sector), runs the forward search from it and adds the route to every explored
// sector that search reached: each sector on a route, both ends included,
// gains its own weight plus the weight of the route's source.
void AccumulateTraffic(SearchNotes& notes, const Universe& universe, TrafficModel& model);

// The most threads AccumulateTrafficInThreads runs: each keeps search
// tables of its own: 16 bytes a sector and the 0.6 MB of its marks and
// counts sized for the largest universe (1.6 MB at 65535 sectors).
inline constexpr int MostTrafficThreads = 64;

// Told from the calling thread how many of all the sources are done.
using TrafficProgress = std::function<void(int done, int all)>;

// The same totals without the progress lines, from the searches of
// threadCount threads (1..MostTrafficThreads, each with its own search
// state, taking every threadCount-th explored sector), added in the order
// of the threads: the answer is that of one thread. For a universe under
// the exact rules, whose searches never find the queue full; progress, when
// set, is told ten times a second once the searches have taken one. A
// thread the system refuses to start has its share searched by the calling
// thread.
void AccumulateTrafficInThreads(const Universe& universe, TrafficModel& model, int threadCount,
                                const TrafficProgress& progress = nullptr);

// Sets the weights, clears the totals and runs AccumulateTraffic: the
// totals of every sector, with the progress and the pushes a full queue
// refuses told to notes.
void ComputeTraffic(SearchNotes& notes, const Universe& universe, TrafficWeights weights,
                    TrafficModel& model);

// The sectors whose traffic is above 0, in the order the listing takes them.
struct TrafficRanking {
  int count;
  std::vector<SectorNumber> sectors;  // highest total first, equal totals by ascending sector
};

// Ranks the sectors of model by their totals.
void RankTraffic(const TrafficModel& model, TrafficRanking& ranking);

// The whole-number traffic that one AccumulateTraffic run adds, sectors
// 0..N, kept exactly until the run adds it to the model.
struct RouteTotals {
  std::vector<std::int64_t> traffic = std::vector<std::int64_t>(MaxSector + 1);
  // AddSourceTraffic's working counts, one per tree entry: an array of the
  // largest size, as the traffic search's marks are, for its loop's sake.
  // Of 64 bits, as the totals are: no widening in the loop.
  std::int64_t below[LargestSectorCount + 2];
};

// Adds to totals (sized to warps), in one pass over tree, what the routes
// from tree's source to every explored sector in it add.
void AddSourceTraffic(RouteTotals& totals, const TrafficModel& model, const ForwardWarps& warps,
                      const RouteTree& tree);

}  // namespace halcyra
