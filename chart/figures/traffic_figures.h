// The figures of halcyra-chart's traffic answer: the busiest sectors of the
// routes between explored sectors, which its writers
// (chart/writers/traffic_answers.h) present.
#pragma once

#include <string>
#include <vector>

#include "traffic/traffic_model.h"
#include "universe/universe.h"

namespace halcyra {

// traffic: the busiest sectors.
struct TrafficRow {
  SectorNumber sector = 0;
  long long total = 0;
};

struct TrafficFigures {
  TrafficWeights weights = TrafficWeights::PortHeavy;
  long long limit = 0;
  int found = 0;
  std::vector<TrafficRow> rows;  // the ones shown, the busiest first
  long long queueFull = 0;
  int universeSectors = 0;  // the size searched: MaxSector under the menu's rules
};

// Returns the name of weights on the command line and in JSON: "ports"
// or "uniform".
const char* TrafficWeightsName(TrafficWeights weights);

// Ranks the traffic with weights; rows holds as many as a --limit of limit
// shows. Under the menu's rules the searches are the menu's, one after
// another, queue refusals and all; under the exact ones they run on threads
// threads (1..MostTrafficThreads; the answer is the same for any number),
// telling progress (when set) as they go.
TrafficFigures ComputeTrafficFigures(const Universe& universe, TrafficWeights weights,
                                     long long limit, int threads = 1,
                                     const TrafficProgress& progress = nullptr);

}  // namespace halcyra
