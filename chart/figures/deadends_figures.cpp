/*
 * Takes the dead-end total from the length distribution and the rows from a separate pass in
 * sector order.
 */
#include "chart/figures/deadends_figures.h"

#include <memory>

namespace halcyra {

DeadEndsFigures ComputeDeadEnds(const Universe& universe) {
  DeadEndsFigures figures;
  figures.distribution = CountTunnelLengths(universe);
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    figures.deadEnds += figures.distribution.counters[length];
  }
  // One Tunnel on the heap is traced into again for each dead end, so its sectors are copied into
  // the row.
  auto tunnel = std::make_unique<Tunnel>();
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    TraceTunnel(universe, static_cast<SectorNumber>(s), *tunnel);
    figures.tunnels.push_back({tunnel->deadEnd, tunnel->sectors});
  }
  return figures;
}

}  // namespace halcyra
