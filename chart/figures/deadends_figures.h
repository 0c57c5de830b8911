// The figures of halcyra-chart's deadends answer: the tunnels behind the dead
// ends, which its writers (chart/writers/deadends_answers.h) present.
#pragma once

#include <vector>

#include "routes/dead_ends.h"
#include "universe/universe.h"

namespace halcyra {

// deadends: the tunnels behind the dead ends.
struct TunnelRow {
  SectorNumber deadEnd = 0;
  std::vector<TunnelSector> sectors;  // from the dead end
};

struct DeadEndsFigures {
  int deadEnds = 0;
  TunnelDistribution distribution{};
  std::vector<TunnelRow> tunnels;  // by dead end
};

// Traces the tunnel of every dead end.
DeadEndsFigures ComputeDeadEnds(const Universe& universe);

}  // namespace halcyra
