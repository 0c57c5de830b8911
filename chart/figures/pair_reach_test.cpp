/*
 * Checks which trade pairs are near a sector, and in what order, on two small universes. The
 * helper runs the whole chain for a case, from the course search through finding the pairs to
 * ranking them, and boils the result down to the first sector and the reach of each pair. Expected
 * lists are therefore compared in order as well as in content.
 */
#include "chart/figures/pair_reach.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

// Two trade pairs, 1 <> 2 trading 300 and 5 <> 6 trading 2000, and a third
// 20 <> 21 that nothing leads to. 10 leads to 1 and to 2, and through 11 to
// 5; 12 leads to 2 alone.
constexpr std::string_view Pairs =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n6\r\n"
    "1 1000 300 50\r\n2 600 800 70\r\n5 2000 2000 50\r\n6 2000 2000 70\r\n"
    "20 900 900 9\r\n21 900 900 9\r\n"
    "Sector data starts here...\r\n"
    "1 1 2 1 0\r\n2 1 1 2 0\r\n5 1 6 1 0\r\n6 2 5 1 2 0\r\n"
    "10 3 1 2 11 -1 0\r\n11 1 5 -1 0\r\n12 1 2 -1 0\r\n"
    "20 1 21 1 0\r\n21 1 20 2 0\r\n";

// The pairs near from, as {first sector, reach}, best first.
std::vector<std::pair<int, int>> Near(const Universe& universe, int from, int within,
                                      PairRanking ranking,
                                      std::initializer_list<int> avoided = {}) {
  AvoidSet avoid{};
  for (const int s : avoided) avoid.avoided[s] = true;
  CourseSearch search;
  // The same avoid set goes to the search and to the ranking, as PairReach requires.
  SearchCoursesFrom(universe, static_cast<SectorNumber>(from), &avoid, search);
  auto found = std::make_unique<TradePairs>();
  FindTradePairs(universe, 0, *found);
  PairsInReach near;
  FindPairsInReach(search, &avoid, *found, within, ranking, near);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < near.count; ++i) {
    // An entry of near.pairs is an index into found, not a sector, so the first sector is looked
    // up there; it is enough to tell the pairs of these universes apart.
    pairs.emplace_back(found->pairs[near.pairs[i]].first, near.reach[i]);
  }
  return pairs;
}

TEST(PairReachTest, ReachIsTheCourseToTheNearerSector) {
  const auto universe = testing::UniverseFromDatabase(Pairs);
  using P = std::vector<std::pair<int, int>>;
  const PairRanking amount = PairRanking::Amount;
  const PairRanking reach = PairRanking::Reach;
  struct Case {
    const char* name;
    int from;
    int within;
    PairRanking ranking;
    std::initializer_list<int> avoided;
    P pairs;
  };
  // From 10, sector 1 is one warp away and 5 is two, by way of 11, so the pairs have reaches 1 and
  // 2, while by amount 2000 comes before 300. Avoiding 1 drops its pair although 2 is also one
  // warp from 10. In the last case the start, 21, is itself in a pair, yet that pair is dropped
  // because its other sector is avoided.
  const Case cases[] = {
      {"by amount, the pair apart left out", 10, -1, amount, {}, {{5, 2}, {1, 1}}},
      {"by reach", 10, -1, reach, {}, {{1, 1}, {5, 2}}},
      {"within 1", 10, 1, amount, {}, {{1, 1}}},
      {"within 0: the pairs at the sector itself", 1, 0, amount, {}, {{1, 0}}},
      {"within 0 from a sector in no pair", 10, 0, amount, {}, {}},
      {"the nearer sector is the second", 12, -1, amount, {}, {{1, 1}}},
      {"a pair with an avoided sector is none", 10, -1, amount, {1}, {{5, 2}}},
      {"the avoided sector passed", 10, -1, amount, {11}, {{1, 1}}},
      {"the sector itself is never avoided", 1, 0, amount, {1}, {{1, 0}}},
      {"none in reach", 21, -1, reach, {20}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Near(*universe, c.from, c.within, c.ranking, c.avoided), c.pairs) << c.name;
  }
}

// Equal reaches keep the ranking by amount and then by sector.
TEST(PairReachTest, EqualReachesKeepTheRankingByAmount) {
  // Sector 10 warps straight to 7, 1 and 3, so all three pairs have reach 1. The warps are listed
  // in an order other than the expected one, so a ranking that merely followed the search would
  // fail.
  const auto universe = testing::UniverseFromDatabase(
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n6\r\n"
      "1 100 100 0\r\n2 100 100 0\r\n3 900 900 0\r\n4 900 900 0\r\n"
      "7 100 100 0\r\n8 100 100 0\r\n"
      "Sector data starts here...\r\n"
      "1 1 2 1 0\r\n2 1 1 2 0\r\n3 1 4 1 0\r\n4 1 3 2 0\r\n7 1 8 1 0\r\n8 1 7 2 0\r\n"
      "10 3 7 1 3 -1 0\r\n");
  // The pair of 3 trades the larger amount and leads; 1 and 7 trade equal amounts and go by sector
  // number.
  EXPECT_EQ(Near(*universe, 10, -1, PairRanking::Reach),
            (std::vector<std::pair<int, int>>{{3, 1}, {1, 1}, {7, 1}}));
}

}  // namespace
}  // namespace halcyra
