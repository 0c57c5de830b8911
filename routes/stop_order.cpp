#include "routes/stop_order.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>

namespace halcyra {

namespace {

// Longer than any order, whose legs are courses through at most a few
// hundred thousand sectors; a leg added to it cannot overflow.
constexpr int NoOrder = INT_MAX / 2;

int Leg(const LegTable& legs, int from, int to) {
  const int length = LegLength(legs, from, to);
  return length == NoLeg ? NoOrder : length;
}

// The further stops are numbered 0..further-1 (stop index f + 1); a set of
// them is a bit mask. rest[set * further + f] is the fewest warps of a
// course that starts at further stop f (not in set), visits every stop of
// set in some order and then, when back is set, returns to stop 0.
struct RestTable {
  int further;
  std::vector<int> rest;

  int& At(unsigned set, int f) { return rest[static_cast<std::size_t>(set) * further + f]; }
  int At(unsigned set, int f) const { return rest[static_cast<std::size_t>(set) * further + f]; }
};

// The fewest warps from stop index `from` through every stop of set (and
// back when asked), or NoOrder. A sum with NoOrder in it stays at least
// NoOrder and cannot overflow, so no sum is checked on the way.
int Remaining(const LegTable& legs, const RestTable& table, int from, unsigned set, bool back) {
  if (set == 0) return back ? Leg(legs, from, 0) : 0;
  int best = NoOrder;
  for (unsigned left = set; left != 0; left &= left - 1) {
    const int g = std::countr_zero(left);
    best = std::min(best, Leg(legs, from, g + 1) + table.At(set ^ (1U << g), g));
  }
  return std::min(best, NoOrder);
}

}  // namespace

void StartLegTable(LegTable& legs, int count) {
  legs.count = count;
  legs.lengths.assign(static_cast<std::size_t>(count) * count, NoLeg);
}

int FindBestOrder(const LegTable& legs, std::span<const int> keys, bool back,
                  std::span<int> order) {
  assert(legs.count >= 1 && legs.count <= MaxFurtherStops + 1);
  assert(order.size() >= static_cast<std::size_t>(legs.count));
  const int further = legs.count - 1;
  const unsigned all = (1U << further) - 1;
  RestTable table{further, std::vector<int>((static_cast<std::size_t>(all) + 1) * further)};
  // Every proper subset of a set is a smaller number, so each set's entries
  // are filled from entries already known.
  for (unsigned set = 0; set < all; ++set) {
    for (int f = 0; f < further; ++f) {
      if (set & (1U << f)) continue;
      table.At(set, f) = Remaining(legs, table, f + 1, set, back);
    }
  }
  const int total = Remaining(legs, table, 0, all, back);
  if (total == NoOrder) return NoLeg;

  // Walks the order: at each step, of the stops that keep the total at its
  // least, the one with the smallest key.
  int at = 0;
  int left = total;
  unsigned set = all;
  order[0] = 0;
  for (int step = 1; step <= further; ++step) {
    int chosen = -1;
    for (int g = 0; g < further; ++g) {
      const unsigned bit = 1U << g;
      if (!(set & bit)) continue;
      if (Leg(legs, at, g + 1) + table.At(set ^ bit, g) != left) continue;
      if (chosen == -1 || keys[g + 1] < keys[chosen + 1]) chosen = g;
    }
    assert(chosen >= 0);  // the least total is had through some stop
    left -= Leg(legs, at, chosen + 1);
    set ^= 1U << chosen;
    at = chosen + 1;
    order[step] = at;
  }
  return total;
}

}  // namespace halcyra
