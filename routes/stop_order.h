// The order of visiting stops that takes the fewest warps in all, found
// exactly (Held-Karp) over a table of the leg lengths between the stops.
#pragma once

#include <span>
#include <vector>

namespace halcyra {

// Most stops that follow the first one in an order found exactly.
inline constexpr int MaxFurtherStops = 12;

// A leg without a known course, and an order without a known course for
// every leg.
inline constexpr int NoLeg = -1;

// The lengths of the legs between count stops: lengths[from * count + to],
// NoLeg where no course is known.
struct LegTable {
  int count = 0;
  std::vector<int> lengths;
};

// Returns the length of the leg from stop `from` to stop `to` of legs.
inline int LegLength(const LegTable& legs, int from, int to) {
  return legs.lengths[static_cast<std::size_t>(from) * legs.count + to];
}

// Sizes legs for count stops, every leg NoLeg.
void StartLegTable(LegTable& legs, int count);

// Finds the order of visiting every stop of legs that starts at stop 0
// and, when back is set, ends with a leg back to stop 0, with the fewest
// warps in all; among orders of equal length, the one whose keys (keys[i]
// for stop i, all different) read lexicographically smallest. Requires
// 1 <= legs.count <= MaxFurtherStops + 1 and order.size() >= legs.count.
// Writes the stop indices into order (order[0] is 0) and returns the total
// length, or NoLeg (order left as it is) when no order has a known course
// for every leg.
int FindBestOrder(const LegTable& legs, std::span<const int> keys, bool back, std::span<int> order);

}  // namespace halcyra
