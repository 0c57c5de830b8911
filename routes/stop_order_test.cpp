/*
 * Tests FindBestOrder on small tables with stated answers, on random tables against a search of
 * every order, and on the largest table it accepts. Best and BruteForce both return a Found whose
 * order is empty when there is no course, so results compare field by field. The order is compared
 * as well as the total, which also tests how keys settle ties.
 */
#include "routes/stop_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace halcyra {
namespace {

// Takes the lengths row by row, one row for each stop left; there must be count * count of them,
// since assign replaces the entries StartLegTable made.
LegTable Table(int count, std::initializer_list<int> lengths) {
  LegTable legs;
  StartLegTable(legs, count);
  legs.lengths.assign(lengths);
  return legs;
}

struct Found {
  int total;
  std::vector<int> order;
};

Found Best(const LegTable& legs, const std::vector<int>& keys, bool back) {
  // The -1 entries are no stop index, so a position left unwritten shows up in the comparison.
  std::vector<int> order(legs.count, -1);
  const int total = FindBestOrder(legs, keys, back, order);
  return {total, total == NoLeg ? std::vector<int>{} : order};
}

// Tries every order of stops 1..count-1 in the lexicographic order of their
// keys; the first of the least total wins.
Found BruteForce(const LegTable& legs, const std::vector<int>& keys, bool back) {
  std::vector<int> further(legs.count - 1);
  std::iota(further.begin(), further.end(), 1);
  const auto byKey = [&keys](int a, int b) { return keys[a] < keys[b]; };
  // next_permutation returns false once it wraps round to ascending order, so only a start sorted
  // by the same comparison lets the loop reach every order.
  std::sort(further.begin(), further.end(), byKey);
  Found best{NoLeg, {}};
  do {
    std::vector<int> order{0};
    order.insert(order.end(), further.begin(), further.end());
    // Stop 0 is added at the end just to count the return leg, and taken off again before the
    // order is stored. With a single stop this counts the leg from 0 to itself.
    if (back) order.push_back(0);
    int total = 0;
    // The loop stops at a missing leg, because a later length would otherwise be added to the
    // NoLeg value.
    for (std::size_t i = 1; i < order.size() && total != NoLeg; ++i) {
      const int leg = LegLength(legs, order[i - 1], order[i]);
      total = leg == NoLeg ? NoLeg : total + leg;
    }
    if (back) order.pop_back();
    // The strict comparison keeps the earlier of two equal orders, which is the one with the
    // smaller keys.
    if (total != NoLeg && (best.total == NoLeg || total < best.total)) best = {total, order};
  } while (std::next_permutation(further.begin(), further.end(), byKey));
  return best;
}

TEST(StopOrderTest, TablesWithKnownBestOrders) {
  const int x = NoLeg;
  struct Case {
    const char* name;
    LegTable legs;
    std::vector<int> keys;
    bool back;
    int total;
    std::vector<int> order;  // empty: none
  };
  // In the first table 0, 1, 2 takes 4 + 2 = 6 warps, but 0, 2, 1 takes 2 + 2 = 4.
  const Case cases[] = {
      {"the given order is not the best",
       Table(3, {0, 4, 2, 4, 0, 2, 2, 2, 0}),
       {1, 5, 3},
       false,
       4,
       {0, 2, 1}},
      // 0 -> 1 -> 2 and 0 -> 2 -> 1 both take 6: stop 2's key is smaller.
      {"a tie goes to the smaller key",
       Table(3, {0, 2, 2, 4, 0, 4, 4, 4, 0}),
       {3, 5, 1},
       false,
       6,
       {0, 2, 1}},
      {"the same tie, keys the other way",
       Table(3, {0, 2, 2, 4, 0, 4, 4, 4, 0}),
       {3, 1, 5},
       false,
       6,
       {0, 1, 2}},
      // A one-way ring 0 -> 2 -> 1 -> 0 of one warp a leg, two the other way.
      {"back along the ring", Table(3, {0, 2, 1, 1, 0, 2, 2, 1, 0}), {1, 2, 3}, true, 3, {0, 2, 1}},
      {"without back the ring's end does not count",
       Table(3, {0, 2, 1, 1, 0, 2, 2, 1, 0}),
       {1, 2, 3},
       false,
       2,
       {0, 2, 1}},
      {"one stop after the first", Table(2, {0, 7, 9, 0}), {4, 2}, true, 16, {0, 1}},
      {"the first stop alone", Table(1, {0}), {4}, true, 0, {0}},
      {"a stop out of reach", Table(3, {0, 1, x, 1, 0, x, 1, 1, 0}), {1, 2, 3}, false, NoLeg, {}},
      {"a dead end may come last",
       Table(3, {0, 1, 5, 1, 0, 1, x, x, 0}),
       {1, 2, 3},
       false,
       2,
       {0, 1, 2}},
      {"but not when the route goes back",
       Table(3, {0, 1, 5, 1, 0, 1, x, x, 0}),
       {1, 2, 3},
       true,
       NoLeg,
       {}},
  };
  for (const Case& c : cases) {
    const Found found = Best(c.legs, c.keys, c.back);
    EXPECT_EQ(found.total, c.total) << c.name;
    EXPECT_EQ(found.order, c.order) << c.name;
  }
}

// Short legs give many ties, missing legs many orders without a course.
TEST(StopOrderTest, AgreesWithTryingEveryOrder) {
  // The fixed seed repeats the same sequence on each run, so a failing trial can be found again by
  // its number.
  std::mt19937 random(7);
  for (int trial = 0; trial < 400; ++trial) {
    // Runs through 1 to 8 stops, so BruteForce has at most 7! = 5040 orders to try.
    const int count = 1 + trial % 8;
    LegTable legs;
    StartLegTable(legs, count);
    for (int from = 0; from < count; ++from) {
      for (int to = 0; to < count; ++to) {
        // Kind 0 makes a leg missing, about one in ten, except in trials divisible by 3, where
        // each leg is known.
        const int kind = static_cast<int>(random() % 10);
        legs.lengths[from * count + to] =
            from == to ? 0 : (kind == 0 && trial % 3 ? NoLeg : static_cast<int>(random() % 4));
      }
    }
    std::vector<int> keys(count);
    std::iota(keys.begin(), keys.end(), 1);
    // Stop 0 keeps its key: it comes first in any order, so its key decides nothing.
    std::shuffle(keys.begin() + 1, keys.end(), random);
    for (const bool back : {false, true}) {
      const Found expected = BruteForce(legs, keys, back);
      const Found found = Best(legs, keys, back);
      EXPECT_EQ(found.total, expected.total) << "trial " << trial << " back " << back;
      EXPECT_EQ(found.order, expected.order) << "trial " << trial << " back " << back;
    }
  }
}

// The largest table: twelve stops after the first.
TEST(StopOrderTest, TwelveFurtherStopsOnARing) {
  constexpr int Count = MaxFurtherStops + 1;
  LegTable legs;
  StartLegTable(legs, Count);
  // A one-way ring of one warp a leg through the stops in the order of
  // their keys 0, 12, 11, ..., 1.
  std::vector<int> keys(Count);
  for (int s = 0; s < Count; ++s) keys[s] = s == 0 ? 0 : Count - s;
  for (int from = 0; from < Count; ++from) {
    for (int to = 0; to < Count; ++to) {
      // Counts the steps forward round the ring: stop 1 to stop 0 is (0 - 12 + 13) % 13 = 1, and
      // the way back is 12. Adding Count keeps the left side of % from going negative.
      legs.lengths[from * Count + to] = (keys[to] - keys[from] + Count) % Count;
    }
  }
  const Found found = Best(legs, keys, true);
  // A round trip has Count legs of at least one warp each, so this total is the least possible,
  // and only the ring's own order reaches it.
  EXPECT_EQ(found.total, Count);
  std::vector<int> expected{0};
  for (int s = Count - 1; s >= 1; --s) expected.push_back(s);
  EXPECT_EQ(found.order, expected);
}

}  // namespace
}  // namespace halcyra
