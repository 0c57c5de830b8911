// The figures of halcyra-chart's route answer: the route through the stops
// with the options it was planned with, which the route writers
// (chart/writers/route_answers.h) present.
#pragma once

#include <vector>

#include "chart/figures/route_plan.h"
#include "universe/universe.h"

namespace halcyra {

// route: the course that visits the stops.
struct RouteFigures {
  bool bestOrder = false;
  bool back = false;
  std::vector<SectorNumber> avoid;  // avoided, ascending; never a stop
  RoutePlan plan;
};

// Plans the route through stops (at least two) in the given order, or in
// the best one when bestOrder is set (the stops then all different, at most
// MaxFurtherStops after the first), back to the first stop when back is
// set, no leg passing through avoid (ascending, holding no stop).
RouteFigures ComputeRoute(const Universe& universe, const std::vector<int>& stops, bool bestOrder,
                          bool back, const std::vector<SectorNumber>& avoid);

}  // namespace halcyra
