#include "traffic/traffic_model.h"

#include <charconv>

namespace halcyra {

void ChooseWeights(Console& console, const Universe& universe, TrafficModel& model) {
  Write(console, "Port-heavy probabilities, (1) or uniform probabilities (2)?");
  if (ReadAnswerCharacter(console) == '1') {
    PortHeavyWeights(universe, model);
  } else {
    UniformWeights(model);
  }
}

void PortHeavyWeights(const Universe& universe, TrafficModel& model) {
  // By port class 0..8: BBB SBB BSB SSB BBS SBS BSS SSS HFS.
  static constexpr std::int16_t ClassWeights[] = {1, 2, 4, 4, 4, 4, 2, 1, 10};
  for (int s = 1; s <= MaxSector; ++s) {
    const std::int8_t portClass = universe.sectors[s].portClass;  // NoPort or 0..8
    model.weight[s] = portClass >= 0 && portClass <= 8 ? ClassWeights[portClass] : 0;
  }
  model.weight[1] = 20;
  // After sector 1, so that a Star Dock in sector 1 weighs 50.
  if (universe.spaceDock != 0) model.weight[universe.spaceDock] = 50;
}

void UniformWeights(TrafficModel& model) {
  for (int s = 1; s <= MaxSector; ++s) model.weight[s] = 1;
}

void ClearTraffic(TrafficModel& model) {
  for (int s = 1; s <= MaxSector; ++s) model.traffic[s] = 0;
}

void AddRouteTraffic(TrafficModel& model, const DistanceTable& distances, SectorNumber destination,
                     SectorNumber source) {
  SectorNumber current = destination;
  for (;;) {
    model.traffic[current] += model.weight[current];
    model.traffic[current] += model.weight[source];
    if (current == source) return;
    current = distances.entries[current].predecessor;
  }
}

// The routes of one search form a tree: each reached sector hangs from its
// predecessor, one step nearer the source. A sector lies on the route to
// every explored sector of its subtree, so it gains (its weight + the
// source's weight) once per explored sector below it, itself included.
// Taking the reached sectors in the reverse of the order the search reached
// them, each subtree count is complete before it is handed on to the
// predecessor. Unexplored sectors are leaves that no route ends at: they
// count 0 and hand on 0.
void AddSourceTraffic(RouteTotals& totals, const TrafficModel& model, const Universe& universe,
                      const DistanceTable& distances, const SearchOrder& order) {
  const bool* const explored = universe.outgoing.explored;
  int routesBelow[MaxSector + 1];
  for (int k = 0; k < order.count; ++k) {
    const SectorNumber s = order.sectors[k];
    routesBelow[s] = explored[s];
  }
  const SectorNumber source = order.sectors[0];
  routesBelow[source] = 1;
  const int sourceWeight = model.weight[source];
  for (int k = order.count - 1; k > 0; --k) {
    const SectorNumber s = order.sectors[k];
    const int routes = routesBelow[s];
    totals.traffic[s] += routes * (model.weight[s] + sourceWeight);
    routesBelow[distances.entries[s].predecessor] += routes;
  }
  totals.traffic[source] += routesBelow[source] * (2 * sourceWeight);
}

void AccumulateTraffic(Console& console, const Universe& universe, TrafficModel& model,
                       DistanceTable& globalDistances) {
  RouteTotals totals{};
  SearchOrder order;
  for (int i = 1; i <= MaxSector; ++i) {
    if (!universe.outgoing.explored[i]) continue;
    char progress[8];
    char* end = std::to_chars(progress, progress + sizeof progress, i).ptr;
    *end++ = ' ';
    Write(console, std::string_view(progress, static_cast<std::size_t>(end - progress)));
    const SectorNumber source = static_cast<SectorNumber>(i);
    ComputeForwardDistances(console, universe, source, globalDistances, &order);
    AddSourceTraffic(totals, model, universe, globalDistances, order);
  }
  // Whole numbers far below 2^53 add up exactly in any order, so the totals
  // are those of adding every route's share to model.traffic in turn.
  for (int s = 0; s <= MaxSector; ++s) {
    if (totals.traffic[s] != 0) model.traffic[s] += static_cast<double>(totals.traffic[s]);
  }
}

}  // namespace halcyra
