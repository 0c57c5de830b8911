/*
 * Checks both route planners on a small universe whose answers can be followed by hand, then on
 * larger loaded ones, where trying every order supplies the answer. Two helpers read leg lengths
 * and leg sectors out of the flat plan for comparison. The large test also sets each leg against a
 * fresh course search and feeds the best order back to the planner that keeps the given order, so
 * the two planners check each other.
 */
#include "chart/figures/route_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

// 1 <-> 2 <-> 3 <-> 4 <-> 5 with a second way 2 <-> 6 <-> 4 beside 3;
// 5 leads on to the unexplored 7 and 8; 9 leads to 1, but nothing into 9.
// Apart, the one-way ring 10 -> 11 -> 12 -> 13 -> 14 -> 15 -> 10.
constexpr const char* Stops =
    "1 1 2 -1 0\n2 3 1 3 6 -1 0\n3 2 2 4 -1 0\n4 3 3 5 6 -1 0\n5 3 4 7 8 -1 0\n"
    "6 2 2 4 -1 0\n9 1 1 -1 0\n"
    "10 1 11 -1 0\n11 1 12 -1 0\n12 1 13 -1 0\n13 1 14 -1 0\n14 1 15 -1 0\n15 1 10 -1 0\n";

std::vector<int> LegLengths(const RoutePlan& plan) {
  std::vector<int> lengths;
  for (const RouteLeg& leg : plan.legs) lengths.push_back(leg.length);
  return lengths;
}

// Cuts one leg out of the sectors that all legs share: a leg of 4 warps covers 5 entries from
// first on, both ends included.
std::vector<int> LegSectors(const RoutePlan& plan, const RouteLeg& leg) {
  // A leg without a course added no sectors, and its length is a marker that must not enter the
  // arithmetic below.
  if (leg.length == NoLeg) return {};
  return std::vector<int>(plan.sectors.begin() + leg.first,
                          plan.sectors.begin() + leg.first + leg.length + 1);
}

TEST(RoutePlanTest, RoutesWithKnownAnswers) {
  const auto universe = testing::UniverseFromSectors(Stops);
  struct Case {
    const char* name;
    std::vector<int> stops;
    bool best;
    bool back;
    std::vector<int> visited;
    int length;
    std::vector<int> legs;
  };
  const int x = NoLeg;
  // Going 1, 5, 3 takes 4 warps up the line and 2 back, but 1, 3, 5 takes 2 + 2. On the ring, 14
  // to 12 wraps past 10 for 4 warps. From unexplored 7 only the middle leg is missing: the legs on
  // either side are still planned, though the total becomes NoLeg.
  const Case cases[] = {
      {"in the order given", {1, 5, 3}, false, false, {1, 5, 3}, 6, {4, 2}},
      {"the best order is another", {1, 5, 3}, true, false, {1, 3, 5}, 4, {2, 2}},
      // 3 > 1 > 5 and 3 > 5 > 1 take 6 warps each.
      {"a tie goes to the smaller sector", {3, 5, 1}, true, false, {3, 1, 5}, 6, {2, 4}},
      {"back along the ring in the order given",
       {10, 14, 12},
       false,
       true,
       {10, 14, 12},
       12,
       {4, 4, 4}},
      {"back along the ring in the best order",
       {10, 14, 12},
       true,
       true,
       {10, 12, 14},
       6,
       {2, 2, 2}},
      {"a stop again", {1, 2, 2, 3, 2}, false, false, {1, 2, 2, 3, 2}, 3, {1, 0, 1, 1}},
      {"an unexplored stop comes last", {1, 7, 2}, true, false, {1, 2, 7}, 5, {1, 4}},
      {"the first stop alone, back", {4}, false, true, {4}, 0, {0}},
      {"a leg without a course", {1, 9, 2}, false, false, {1, 9, 2}, x, {x, 2}},
      {"from an unexplored stop", {1, 7, 2}, false, true, {1, 7, 2}, x, {5, x, 1}},
      {"no order reaches 9", {1, 9, 2}, true, false, {1, 9, 2}, x, {}},
  };
  for (const Case& c : cases) {
    RoutePlan plan;
    if (c.best) {
      PlanBestRoute(*universe, c.stops, c.back, nullptr, plan);
    } else {
      PlanRoute(*universe, c.stops, c.back, nullptr, plan);
    }
    EXPECT_EQ(plan.stops, c.visited) << c.name;
    EXPECT_EQ(plan.length, c.length) << c.name;
    EXPECT_EQ(LegLengths(plan), c.legs) << c.name;
  }
}

TEST(RoutePlanTest, LegsAreTheCoursesOfACourseSearch) {
  const auto universe = testing::UniverseFromSectors(Stops);
  RoutePlan plan;
  AvoidSet avoid{};
  avoid.avoided[3] = true;
  // Sector 1 comes twice, which this planner allows; the other needs different stops, so the later
  // call makes the same round trip with back set.
  PlanRoute(*universe, std::vector<int>{1, 5, 1}, false, &avoid, plan);
  ASSERT_EQ(plan.legs.size(), 2U);
  EXPECT_EQ(LegSectors(plan, plan.legs[0]), (std::vector<int>{1, 2, 6, 4, 5}));
  EXPECT_EQ(LegSectors(plan, plan.legs[1]), (std::vector<int>{5, 4, 6, 2, 1}));
  // Without the avoid set 3 is first among 2's warps.
  PlanBestRoute(*universe, std::vector<int>{1, 5}, true, nullptr, plan);
  EXPECT_EQ(LegSectors(plan, plan.legs[0]), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(LegSectors(plan, plan.legs[1]), (std::vector<int>{5, 4, 3, 2, 1}));
  // The return leg ends at the first stop, although plan.stops does not repeat it.
  EXPECT_EQ(plan.legs[1].from, 5);
  EXPECT_EQ(plan.legs[1].to, 1);
}

TEST(RoutePlanTest, WhenNoOrderVisitsEveryStopItNamesTheStopToBlame) {
  const auto universe = testing::UniverseFromSectors(Stops);
  struct Case {
    std::vector<int> stops;
    bool back;
    int blocked;
    bool into;
  };
  // With 9 first and back set, 9 can leave for 1, so what is missing is a way into it. With 7
  // first, nothing leads out, and that is looked at before any way in. With 1, 7, 8 each stop
  // passes its own check, since 1 reaches both, so no stop is named and blocked stays 0.
  const Case cases[] = {
      {{1, 9, 2}, false, 9, true},
      {{9, 1, 2}, true, 9, true},  // nothing returns to 9
      {{1, 7, 2}, true, 7, false},
      {{7, 1}, false, 7, false},
      {{1, 10, 2}, false, 10, true},
      // 7 and 8 are dead ends; either could come last, but not both.
      {{1, 7, 8}, false, 0, false},
  };
  for (const Case& c : cases) {
    RoutePlan plan;
    PlanBestRoute(*universe, c.stops, c.back, nullptr, plan);
    EXPECT_EQ(plan.length, NoLeg) << c.stops[1];
    EXPECT_TRUE(plan.legs.empty()) << c.stops[1];
    EXPECT_EQ(plan.stops, c.stops) << c.stops[1];
    EXPECT_EQ(plan.blocked, c.blocked) << c.stops[0] << " " << c.stops[1];
    EXPECT_EQ(plan.blockedInto, c.into) << c.stops[0] << " " << c.stops[1];
  }
}

struct Universes {
  std::vector<std::string> names;
  std::vector<std::unique_ptr<Universe>> loaded;
};

const Universes& GeneratedUniverses() {
  // Loaded on the first call and kept to the end of the program, so the reference returned stays
  // valid.
  static Universes universes = [] {
    Universes u;
    const std::string generated = HALCYRA_TEST_UNIVERSES;
    for (const std::string& name : {testing::SamplePath(), generated + "/realistic-2.txt",
                                    generated + "/dense-1.txt", generated + "/dense-2.txt"}) {
      u.names.push_back(name);
      u.loaded.push_back(testing::UniverseFromDatabase(testing::ReadFileBytes(name)));
    }
    return u;
  }();
  return universes;
}

// The best order of every order tried one by one, in the lexicographic
// order of the stops, over plain breadth-first distances; -1 when none.
std::pair<int, std::vector<int>> BruteForceRoute(const std::vector<std::set<int>>& warps,
                                                 const std::vector<int>& stops, bool back,
                                                 const std::set<int>& avoided) {
  std::vector<std::vector<int>> distance(MaxSector + 1);
  for (const int stop : stops) distance[stop] = testing::PlainDistances(warps, stop, avoided);
  std::vector<int> order(stops);
  // The first stop keeps its place; the others must start sorted, or next_permutation would miss
  // the orders before the starting one.
  std::sort(order.begin() + 1, order.end());
  std::pair<int, std::vector<int>> best{-1, {}};
  do {
    int total = 0;
    // The last value of i is the way back: i % size wraps to the first stop, and without back the
    // loop ends before it. A missing distance sets total to -1, which also ends the loop.
    for (std::size_t i = 1; i <= order.size() && total != -1; ++i) {
      if (i == order.size() && !back) break;
      const int d = distance[order[i - 1]][order[i % order.size()]];
      total = d == -1 ? -1 : total + d;
    }
    // Strictly less, so among equal totals the order met first stays, which is the
    // lexicographically smallest, as the planner breaks ties.
    if (total != -1 && (best.first == -1 || total < best.first)) best = {total, order};
  } while (std::next_permutation(order.begin() + 1, order.end()));
  return best;
}

// Checks that each leg is the course a course search gives it.
void ExpectLegsOfCourseSearches(const Universe& universe, const RoutePlan& plan,
                                const AvoidSet& avoid, const std::string& what) {
  CourseSearch search;
  SectorNumber course[MaxSector + 1];
  for (const RouteLeg& leg : plan.legs) {
    SearchCoursesFrom(universe, static_cast<SectorNumber>(leg.from), &avoid, search);
    const int count = CourseTo(search, static_cast<SectorNumber>(leg.to), course);
    EXPECT_EQ(LegSectors(plan, leg), std::vector<int>(course, course + count)) << what;
  }
}

TEST(RoutePlanTest, BestOrderIsTheBestOfEveryOrderOnGeneratedUniverses) {
  const Universes& universes = GeneratedUniverses();
  std::mt19937 random(21);
  for (std::size_t u = 0; u < universes.loaded.size(); ++u) {
    const Universe& universe = *universes.loaded[u];
    const auto warps = testing::PlainWarps(universe);
    int complete = 0;
    for (int trial = 0; trial < 36; ++trial) {
      // Two to seven stops, so the exhaustive search tries at most 6! = 720 orders.
      const int count = 2 + trial % 6;
      std::set<int> chosen;
      std::vector<int> stops;
      while (static_cast<int>(stops.size()) < count) {
        const int s = 1 + static_cast<int>(random() % MaxSector);
        if (chosen.insert(s).second) stops.push_back(s);
      }
      std::set<int> avoided;
      AvoidSet avoid{};
      // Every third trial draws 30 sectors to avoid; these are the trials of two and five stops.
      // Draws that hit a stop or repeat leave fewer than 30 set.
      for (int k = trial % 3 == 0 ? 30 : 0; k > 0; --k) {
        const int s = 1 + static_cast<int>(random() % MaxSector);
        if (chosen.count(s)) continue;
        avoided.insert(s);
        avoid.avoided[s] = true;
      }
      const bool back = trial % 2 == 1;
      const std::string what = universes.names[u] + " trial " + std::to_string(trial);
      const auto expected = BruteForceRoute(warps, stops, back, avoided);
      RoutePlan plan;
      PlanBestRoute(universe, stops, back, &avoid, plan);
      if (expected.first == -1) {
        EXPECT_EQ(plan.length, NoLeg) << what;
        continue;
      }
      ++complete;
      EXPECT_EQ(plan.length, expected.first) << what;
      EXPECT_EQ(plan.stops, expected.second) << what;
      ASSERT_EQ(plan.legs.size(), stops.size() - (back ? 0 : 1)) << what;
      ExpectLegsOfCourseSearches(universe, plan, avoid, what);
      // The route in that order, as given, is the same route.
      RoutePlan given;
      PlanRoute(universe, plan.stops, back, &avoid, given);
      EXPECT_EQ(given.length, plan.length) << what;
      EXPECT_EQ(given.sectors, plan.sectors) << what;
    }
    // Trials without a route skip the comparisons above, so at least 13 of the 36 must have one
    // for the test to mean something.
    EXPECT_GT(complete, 12) << universes.names[u];
  }
}

}  // namespace
}  // namespace halcyra
