#include "chart/figures/good_stop_order.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace halcyra {

namespace {

// Returns the length of visiting the stops of order in turn (and back to
// order[0] when back is set), or NoLeg when a leg has no known course.
int OrderLength(const LegTable& legs, std::span<const int> order, bool back) {
  int total = 0;
  const auto count = static_cast<int>(order.size());
  for (int step = 1; step <= count - (back ? 0 : 1); ++step) {
    const int leg = LegLength(legs, order[step - 1], order[step % count]);
    if (leg == NoLeg) return NoLeg;
    total += leg;
  }
  return total;
}

}  // namespace

int FindGoodOrder(const LegTable& legs, std::span<const int> keys, bool back, std::span<int> order,
                  int& reached) {
  const int count = legs.count;
  assert(count >= 1 && order.size() >= static_cast<std::size_t>(count));
  std::vector<bool> visited(static_cast<std::size_t>(count));
  order[0] = 0;
  visited[0] = true;
  reached = 1;
  for (int step = 1; step < count; ++step) {
    const int at = order[step - 1];
    int next = -1;
    for (int stop = 1; stop < count; ++stop) {
      const int leg = LegLength(legs, at, stop);
      if (visited[stop] || leg == NoLeg) continue;
      const int best = next == -1 ? NoLeg : LegLength(legs, at, next);
      if (next == -1 || leg < best || (leg == best && keys[stop] < keys[next])) next = stop;
    }
    if (next == -1) return NoLeg;
    order[step] = next;
    visited[next] = true;
    reached = step + 1;
  }
  const std::span<int> stops = order.first(static_cast<std::size_t>(count));
  int total = OrderLength(legs, stops, back);
  if (total == NoLeg) return NoLeg;
  // The legs run one way only, so a reversed stretch is measured whole.
  for (bool shorter = true; shorter;) {
    shorter = false;
    for (int first = 1; first + 1 < count; ++first) {
      for (int last = first + 1; last < count; ++last) {
        std::reverse(stops.begin() + first, stops.begin() + last + 1);
        const int length = OrderLength(legs, stops, back);
        if (length != NoLeg && length < total) {
          total = length;
          shorter = true;
        } else {
          std::reverse(stops.begin() + first, stops.begin() + last + 1);
        }
      }
    }
  }
  return total;
}

}  // namespace halcyra
