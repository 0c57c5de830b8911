// Routes through several stops: each leg the first shortest course a course
// search finds, the legs in the order given or in the order of fewest warps.
#pragma once

#include <span>
#include <vector>

#include "chart/figures/course_search.h"
#include "routes/stop_order.h"

namespace halcyra {

// One leg of a route: the course from one stop to the next.
struct RouteLeg {
  int from;
  int to;
  int length;  // warps, or NoLeg when no course is known
  int first;   // where the leg's sectors start in RoutePlan::sectors
};

// A planned route. When no order of the stops has a known course for every
// leg (PlanBestRoute), stops are as given, legs is empty and blocked tells
// why when it can: a stop no other stop has a course to (blockedInto), or a
// stop with a course to no stop that could follow it.
struct RoutePlan {
  std::vector<int> stops;      // in visiting order, without the return to the first
  std::vector<RouteLeg> legs;  // one per step, the return to the first stop last
  std::vector<int> sectors;    // each leg's course, first sector to last, leg after leg
  int length = NoLeg;          // warps in all, or NoLeg when a leg has no known course
  int blocked = 0;             // see above; 0 when no single stop is to blame
  bool blockedInto = false;
};

// Plans the route through stops (at least one; a stop may come again) in
// the order given and, when back is set, back to the first stop; each leg
// is the course CourseTo gives after SearchCoursesFrom(from, avoid). A leg
// without a known course has length NoLeg and no sectors, and the route's
// length is NoLeg.
void PlanRoute(const Universe& universe, std::span<const int> stops, bool back,
               const AvoidSet* avoid, RoutePlan& plan);

// Plans the route that starts at stops[0], visits the other stops (all
// different, at most MaxFurtherStops of them) and, when back is set,
// returns to stops[0], in the order with the fewest warps in all; among
// equal orders, the lexicographically smallest by sector number. Each leg is
// the course PlanRoute would give it.
void PlanBestRoute(const Universe& universe, std::span<const int> stops, bool back,
                   const AvoidSet* avoid, RoutePlan& plan);

}  // namespace halcyra
