/*
 * Turns one search from the start into ranked candidate stops, cuts them to the number asked for,
 * and plans a trip through them. Few stops go to PlanBestRoute; more go to PlanGoodTrip, which
 * builds its own table of legs by searching from each stop. The avoided set marked at the
 * beginning is shared by the searches, the candidate choice and the route planning, so they agree
 * on what is closed. At the end the candidates are put in the plan's order.
 */
#include "chart/figures/explore_figures.h"

#include <algorithm>
#include <memory>

#include "chart/figures/figure_tools.h"
#include "chart/figures/good_stop_order.h"

namespace halcyra {

namespace {

// Lists in stop the unexplored sectors the warps of its sector lead to.
void FindUnexplored(const Universe& universe, const AvoidSet& avoided, ExploreStop& stop) {
  const SectorRecord& record = universe.sectors[stop.sector];
  for (int j = 1; j <= record.warpCount; ++j) {
    const SectorNumber to = record.warps[j];
    // A warp count of 0 marks a sector as unexplored; the IsSector test comes first because it
    // guards the index into sectors.
    if (!IsSector(universe, to) || universe.sectors[to].warpCount != 0) continue;
    if (avoided.avoided[to]) continue;
    // Two warps may lead to the same sector: slots 7, 9, 7 give 7, 9, so the size used for ranking
    // counts sectors, not warps.
    if (std::find(stop.unexplored.begin(), stop.unexplored.end(), to) != stop.unexplored.end()) {
      continue;
    }
    stop.unexplored.push_back(to);
  }
}

// Every stop to choose from: explored, reached by search, not its origin,
// with a warp into an unexplored sector; nearest first, as ComputeExplore
// ranks them.
std::vector<ExploreStop> FindCandidates(const Universe& universe, const CourseSearch& search,
                                        const AvoidSet& avoided) {
  std::vector<ExploreStop> candidates;
  // Entry 0 of order is the origin, so starting at 1 keeps the start from being its own stop.
  for (int i = 1; i < search.reached; ++i) {
    ExploreStop stop;
    stop.sector = search.order[i];
    if (universe.sectors[stop.sector].warpCount == 0) continue;
    FindUnexplored(universe, avoided, stop);
    if (stop.unexplored.empty()) continue;
    stop.length = search.length[stop.sector];
    candidates.push_back(std::move(stop));
  }
  std::sort(candidates.begin(), candidates.end(), [](const ExploreStop& a, const ExploreStop& b) {
    if (a.length != b.length) return a.length < b.length;
    if (a.unexplored.size() != b.unexplored.size()) {
      return a.unexplored.size() > b.unexplored.size();
    }
    // The sector number settles the last ties, so the cut to the number asked for doesn't depend
    // on how the sort treats equals.
    return a.sector < b.sector;
  });
  return candidates;
}

// Plans the trip through stops (the start first) in a good order, for more
// stops than an exact search takes.
void PlanGoodTrip(const Universe& universe, const std::vector<int>& stops, bool back,
                  const AvoidSet& avoided, ExploreFigures& figures) {
  const int count = static_cast<int>(stops.size());
  LegTable legs;
  StartLegTable(legs, count);
  auto search = std::make_unique<CourseSearch>();
  // Warps may run one way, so each stop needs its own search; row from, column to is at from *
  // count + to, so with 14 stops leg 2 to 3 is entry 31.
  for (int from = 0; from < count; ++from) {
    SearchCoursesFrom(universe, static_cast<SectorNumber>(stops[from]), &avoided, *search);
    for (int to = 0; to < count; ++to) {
      const std::int32_t length = search->length[stops[to]];
      legs.lengths[static_cast<std::size_t>(from) * count + to] =
          length == NoCourse ? NoLeg : length;
    }
  }
  std::vector<int> order(stops.size());
  RoutePlan& plan = figures.route.plan;
  int reached = 0;
  // order holds indices into stops, not sector numbers. On failure only its first reached entries
  // count, and the plan keeps the stops as chosen.
  if (FindGoodOrder(legs, stops, back, order, reached) == NoLeg) {
    plan.stops = stops;
    plan.length = NoLeg;
    figures.stuck = stops[order[reached - 1]];
    return;
  }
  std::vector<int> ordered;
  ordered.reserve(stops.size());
  for (const int stop : order) ordered.push_back(stops[stop]);
  PlanRoute(universe, ordered, back, &avoided, plan);
}

}  // namespace

ExploreFigures ComputeExplore(const Universe& universe, SectorNumber from, int asked, bool back,
                              const std::vector<SectorNumber>& avoid) {
  ExploreFigures figures;
  figures.from = from;
  figures.asked = asked;
  figures.route.back = back;
  auto avoided = std::make_unique<AvoidSet>();
  figures.route.avoid = MarkAvoided(avoid, from, from, *avoided);
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, from, avoided.get(), *search);
  std::vector<ExploreStop> candidates = FindCandidates(universe, *search, *avoided);
  figures.found = static_cast<int>(candidates.size());
  if (candidates.empty()) {
    figures.route.plan.stops = {from};
    return figures;
  }
  // The minimum matters because resize would otherwise pad a short list with empty stops for
  // sector 0.
  candidates.resize(std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(asked)));
  std::vector<int> stops = {from};
  for (const ExploreStop& stop : candidates) stops.push_back(stop.sector);
  // The start isn't among the candidates, so it doesn't count towards MaxFurtherStops.
  figures.exact = candidates.size() <= static_cast<std::size_t>(MaxFurtherStops);
  figures.route.bestOrder = figures.exact;
  if (figures.exact) {
    PlanBestRoute(universe, stops, back, avoided.get(), figures.route.plan);
  } else {
    PlanGoodTrip(universe, stops, back, *avoided, figures);
  }
  // The stops in the order visited (the plan's stops begin with the start).
  for (std::size_t i = 1; i < figures.route.plan.stops.size(); ++i) {
    // Dereferencing the result relies on every planned stop after the start being one of the
    // candidates.
    const auto chosen = std::find_if(
        candidates.begin(), candidates.end(),
        [&](const ExploreStop& stop) { return stop.sector == figures.route.plan.stops[i]; });
    figures.stops.push_back(*chosen);
  }
  return figures;
}

}  // namespace halcyra
