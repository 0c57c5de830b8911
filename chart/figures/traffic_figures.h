// The figures of halcyra-chart's traffic answer: the busiest sectors of the
// routes between explored sectors, which its writers
// (chart/writers/traffic_answers.h) present.
#pragma once

#include <string>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// traffic: the busiest sectors.
struct TrafficRow {
  SectorNumber sector = 0;
  long long total = 0;
};

struct TrafficFigures {
  std::string weights;  // "ports" or "uniform"
  long long limit = 0;
  int found = 0;
  std::vector<TrafficRow> rows;  // the ones shown, the busiest first
  long long queueFull = 0;
};

// Told how many of the traffic searches are done, now and then.
using TrafficProgress = void (*)(int done, int all, void* context);

// Ranks the traffic with weights "ports" or "uniform"; rows holds as many
// as a --limit of limit shows. In the menu program's universe the searches
// are the menu's, one after another, queue refusals and all; in a larger
// one they are exact and run on threads threads (the answer is the same
// for any number), telling progress (when not null) as they go.
TrafficFigures ComputeTrafficFigures(const Universe& universe, const std::string& weights,
                                     long long limit, int threads = 1,
                                     TrafficProgress progress = nullptr, void* context = nullptr);

}  // namespace halcyra
