#include "chart/figures/route_plan.h"

#include <cassert>
#include <memory>

namespace halcyra {

namespace {

// Starts plan afresh for a route through legCount legs.
void StartPlan(RoutePlan& plan, std::size_t legCount) {
  plan.stops.clear();
  plan.legs.clear();
  plan.legs.reserve(legCount);
  plan.sectors.clear();
  plan.length = NoLeg;
  plan.blocked = 0;
  plan.blockedInto = false;
}

// Appends the course search found from its origin to `to` as the next leg;
// course is scratch room for N + 1 sectors.
void AddLeg(const CourseSearch& search, int to, std::vector<SectorNumber>& course,
            RoutePlan& plan) {
  const int count = CourseTo(search, static_cast<SectorNumber>(to), course.data());
  plan.legs.push_back(
      {search.origin, to, count ? count - 1 : NoLeg, static_cast<int>(plan.sectors.size())});
  plan.sectors.insert(plan.sectors.end(), course.begin(), course.begin() + count);
}

int TotalLength(const RoutePlan& plan) {
  int total = 0;
  for (const RouteLeg& leg : plan.legs) {
    if (leg.length == NoLeg) return NoLeg;
    total += leg.length;
  }
  return total;
}

bool HasLegInto(const LegTable& legs, int to, bool fromFurtherOnly) {
  for (int from = fromFurtherOnly ? 1 : 0; from < legs.count; ++from) {
    if (from != to && LegLength(legs, from, to) != NoLeg) return true;
  }
  return false;
}

bool HasLegOutOf(const LegTable& legs, int from, bool toFirst) {
  for (int to = toFirst ? 0 : 1; to < legs.count; ++to) {
    if (to != from && LegLength(legs, from, to) != NoLeg) return true;
  }
  return false;
}

// Names in plan a stop that keeps every order from being complete by
// itself: the first stop needs a leg out of it to a later one, every other
// stop a leg into it (the first only to return to), and with back every
// later stop a leg out of it.
void FindBlockedStop(const LegTable& legs, std::span<const int> stops, bool back, RoutePlan& plan) {
  if (legs.count > 1 && !HasLegOutOf(legs, 0, false)) {
    plan.blocked = stops[0];
    plan.blockedInto = false;
    return;
  }
  for (int s = 0; s < legs.count; ++s) {
    if ((s > 0 || back) && !HasLegInto(legs, s, s == 0)) {
      plan.blocked = stops[s];
      plan.blockedInto = true;
      return;
    }
  }
  for (int s = 1; s < legs.count && back; ++s) {
    if (!HasLegOutOf(legs, s, true)) {
      plan.blocked = stops[s];
      plan.blockedInto = false;
      return;
    }
  }
}

}  // namespace

void PlanRoute(const Universe& universe, std::span<const int> stops, bool back,
               const AvoidSet* avoid, RoutePlan& plan) {
  assert(!stops.empty());
  StartPlan(plan, stops.size() - 1 + (back ? 1 : 0));
  plan.stops.assign(stops.begin(), stops.end());
  auto search = std::make_unique<CourseSearch>();
  std::vector<SectorNumber> course(static_cast<std::size_t>(universe.sectorCount) + 1);
  int searched = 0;  // the origin of the search held, if any
  const auto legTo = [&](int from, int to) {
    if (from != searched) {
      SearchCoursesFrom(universe, static_cast<SectorNumber>(from), avoid, *search);
      searched = from;
    }
    AddLeg(*search, to, course, plan);
  };
  for (std::size_t i = 1; i < stops.size(); ++i) legTo(stops[i - 1], stops[i]);
  if (back) legTo(stops.back(), stops.front());
  plan.length = TotalLength(plan);
}

void PlanBestRoute(const Universe& universe, std::span<const int> stops, bool back,
                   const AvoidSet* avoid, RoutePlan& plan) {
  const int count = static_cast<int>(stops.size());
  assert(count >= 1 && count <= MaxFurtherStops + 1);
  StartPlan(plan, stops.size() - 1 + (back ? 1 : 0));
  // One search from each stop gives the table of leg lengths, and later the
  // courses of the legs taken.
  std::vector<CourseSearch> searches(stops.size());
  LegTable legs;
  StartLegTable(legs, count);
  for (int from = 0; from < count; ++from) {
    SearchCoursesFrom(universe, static_cast<SectorNumber>(stops[from]), avoid, searches[from]);
    for (int to = 0; to < count; ++to) {
      const std::int32_t length = searches[from].length[stops[to]];
      legs.lengths[static_cast<std::size_t>(from) * count + to] =
          length == NoCourse ? NoLeg : length;
    }
  }
  std::vector<int> order(stops.size());
  const int total = FindBestOrder(legs, stops, back, order);
  if (total == NoLeg) {
    plan.stops.assign(stops.begin(), stops.end());
    FindBlockedStop(legs, stops, back, plan);
    return;
  }
  for (const int stop : order) plan.stops.push_back(stops[stop]);
  plan.sectors.reserve(static_cast<std::size_t>(total) + plan.legs.capacity());
  std::vector<SectorNumber> course(static_cast<std::size_t>(universe.sectorCount) + 1);
  for (int step = 1; step < count; ++step) {
    AddLeg(searches[order[step - 1]], stops[order[step]], course, plan);
  }
  if (back) AddLeg(searches[order[count - 1]], stops[0], course, plan);
  plan.length = total;
}

}  // namespace halcyra
