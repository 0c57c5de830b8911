// The figures of halcyra-chart's bottlenecks answer: the bottle of every dead
// end, which its writers (chart/writers/bottlenecks_answers.h) present.
#pragma once

#include <array>
#include <vector>

#include "routes/bottlenecks.h"
#include "universe/universe.h"

namespace halcyra {

// bottlenecks: the bottle of every dead end.
struct BottlenecksFigures {
  long long minDepth = 1;
  int deadEnds = 0;
  std::vector<Bottle> listed;  // those at least minDepth long, by dead end
  std::array<int, BottleLengthBuckets + 1> counters{};
  int longest = 0;
};

// Finds the bottle of every dead end, listing those at least minDepth long.
BottlenecksFigures ComputeBottlenecks(const Universe& universe, long long minDepth);

}  // namespace halcyra
