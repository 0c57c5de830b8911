/*
 * Copies what ComputeBottles finds into a plain value, summing its length counters into the number
 * of dead ends; counters[0] stays 0.
 */
#include "chart/figures/bottlenecks_figures.h"

#include <memory>

namespace halcyra {

BottlenecksFigures ComputeBottlenecks(const Universe& universe, long long minDepth) {
  BottlenecksFigures figures;
  figures.minDepth = minDepth;
  auto bottles = std::make_unique<BottleFigures>();
  ComputeBottles(universe, minDepth, *bottles);
  for (int length = 1; length <= BottleLengthBuckets; ++length) {
    figures.deadEnds += bottles->counters[length];
    figures.counters[length] = bottles->counters[length];
  }
  // Takes just the first listedCount entries, not all of listed.
  figures.listed.assign(bottles->listed.begin(), bottles->listed.begin() + bottles->listedCount);
  figures.longest = bottles->longest;
  return figures;
}

}  // namespace halcyra
