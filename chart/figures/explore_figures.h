// A trip through known space to the places the unexplored can be entered
// from: the explored sectors nearest to a start that have warps into
// unexplored sectors, visited in the best order (or, for many, a good one).
#pragma once

#include <vector>

#include "chart/figures/route_figures.h"
#include "universe/universe.h"

namespace halcyra {

// The default number of stops, and the most a trip takes.
inline constexpr int DefaultExploreStops = 12;
inline constexpr int MostExploreStops = 100;

// One stop of the trip.
struct ExploreStop {
  SectorNumber sector = 0;
  int length = 0;  // of the course from the start
  // The unexplored sectors its warps lead to, in the order of its warps,
  // each once; none avoided.
  std::vector<SectorNumber> unexplored;
};

struct ExploreFigures {
  SectorNumber from = 0;
  int asked = DefaultExploreStops;
  int found = 0;       // stops to choose from: every one with a known course from the start
  bool exact = false;  // the order is the best one (at most MaxFurtherStops stops)
  RouteFigures route;  // from the start through the stops; bestOrder tells exact
  // In the order visited; when no order is found, in the order chosen.
  std::vector<ExploreStop> stops;
  // With a good order that could not be completed: the stop reached that
  // has no known course to any stop left (or back to the start).
  SectorNumber stuck = 0;
};

// Plans the trip from `from` through the `asked` (1..MostExploreStops)
// explored sectors nearest to it that have a warp into an unexplored
// sector, courses through none of avoid (ascending; from is never
// avoided): the nearest by course length, ties to the one with more warps
// into unexplored sectors, then to the lower number. An avoided unexplored
// sector counts for no stop. Up to MaxFurtherStops stops are visited in the
// order of fewest warps, as route --best-order finds it; more in the order
// FindGoodOrder gives. Each leg is the course the course answer gives.
ExploreFigures ComputeExplore(const Universe& universe, SectorNumber from, int asked, bool back,
                              const std::vector<SectorNumber>& avoid);

}  // namespace halcyra
