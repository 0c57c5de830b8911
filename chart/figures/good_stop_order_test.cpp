#include "chart/figures/good_stop_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace halcyra {
namespace {

// The length of visiting order's stops in turn (and back), or -1.
int Length(const LegTable& legs, const std::vector<int>& order, bool back) {
  int total = 0;
  const auto count = static_cast<int>(order.size());
  for (int step = 1; step <= count - (back ? 0 : 1); ++step) {
    const int leg = LegLength(legs, order[step - 1], order[step % count]);
    if (leg == NoLeg) return -1;
    total += leg;
  }
  return total;
}

// Random leg tables, some legs missing, each one way: the order is a
// visit of every stop once, from stop 0, its length the one returned, no
// shorter than the best order, and no reversal of a stretch shortens it.
TEST(FindGoodOrder, EveryStopOnceAndNoReversalShortensIt) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const int count = 2 + static_cast<int>(random() % 7);
    const bool back = random() % 2 == 0;
    LegTable legs;
    StartLegTable(legs, count);
    for (int from = 0; from < count; ++from) {
      for (int to = 0; to < count; ++to) {
        if (from == to) continue;
        if (random() % 10 != 0) legs.lengths[from * count + to] = 1 + random() % 20;
      }
    }
    std::vector<int> keys(count);
    std::iota(keys.begin(), keys.end(), 100);
    std::vector<int> order(count, -1);
    int reached = 0;
    const int total = FindGoodOrder(legs, keys, back, order, reached);
    // The best order, by trying them all.
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    int best = -1;
    do {
      const int length = Length(legs, all, back);
      if (length >= 0 && (best < 0 || length < best)) best = length;
    } while (std::next_permutation(all.begin() + 1, all.end()));
    if (total == NoLeg) {
      ASSERT_GE(reached, 1);
      ASSERT_LE(reached, count);
      continue;  // the nearest steps may miss an order that exists
    }
    ASSERT_EQ(reached, count);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::iota(all.begin(), all.end(), 0);
    ASSERT_EQ(sorted, all) << "round " << round;
    ASSERT_EQ(order[0], 0);
    EXPECT_EQ(Length(legs, order, back), total) << "round " << round;
    EXPECT_GE(total, best) << "round " << round;
    for (int first = 1; first + 1 < count; ++first) {
      for (int last = first + 1; last < count; ++last) {
        std::vector<int> turned = order;
        std::reverse(turned.begin() + first, turned.begin() + last + 1);
        const int length = Length(legs, turned, back);
        EXPECT_TRUE(length < 0 || length >= total) << "round " << round;
      }
    }
  }
}

// Stop 2 is nearest to the start and has no leg out: the steps stop there.
TEST(FindGoodOrder, NamesTheStopTheNearestStepsAreStuckAt) {
  LegTable legs;
  StartLegTable(legs, 3);
  legs.lengths = {NoLeg, 5,     1,  //
                  3,     NoLeg, 4,  //
                  NoLeg, NoLeg, NoLeg};
  const std::vector<int> keys = {10, 20, 30};
  std::vector<int> order(3);
  int reached = 0;
  EXPECT_EQ(FindGoodOrder(legs, keys, false, order, reached), NoLeg);
  ASSERT_EQ(reached, 2);
  EXPECT_EQ(order[1], 2);
}

}  // namespace
}  // namespace halcyra
