/*
 * Marks each avoided sector in a table indexed by sector number, then lets one of two planners
 * fill the plan inside the figures, which already hold the options asked for.
 */
#include "chart/figures/route_figures.h"

#include <memory>

namespace halcyra {

RouteFigures ComputeRoute(const Universe& universe, const std::vector<int>& stops, bool bestOrder,
                          bool back, const std::vector<SectorNumber>& avoid) {
  RouteFigures figures{bestOrder, back, avoid, {}};
  auto avoided = std::make_unique<AvoidSet>();
  for (const SectorNumber sector : avoid) avoided->avoided[sector] = true;
  if (bestOrder) {
    PlanBestRoute(universe, stops, back, avoided.get(), figures.plan);
  } else {
    PlanRoute(universe, stops, back, avoided.get(), figures.plan);
  }
  return figures;
}

}  // namespace halcyra
