#include "chart/figures/trade_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

std::string Describe(const TradePair& pair) {
  std::string text = std::to_string(pair.first) + "<>" + std::to_string(pair.second) + ":" +
                     std::to_string(pair.amount);
  for (int good = 0; good < GoodsCount; ++good) {
    if (pair.firstSells & (1 << good)) text += std::string(" >") + GoodLetters[good];
    if (pair.secondSells & (1 << good)) text += std::string(" <") + GoodLetters[good];
    if ((pair.firstSells | pair.secondSells) & (1 << good)) {
      text += std::to_string(pair.traded[good]);
    }
  }
  return text;
}

std::vector<std::string> Pairs(const std::string& ports, const std::string& sectors,
                               int minAmount = 0) {
  int count = 0;
  for (const char c : ports) count += c == '\n';
  const auto universe = testing::UniverseFromDatabase(
      "::Corvantis Data file::\nSpace Dock: 0\n0\n" + std::to_string(count) + "\n" + ports +
      "Sector data starts here...\n" + sectors);
  auto found = std::make_unique<TradePairs>();
  FindTradePairs(*universe, minAmount, *found);
  std::vector<std::string> pairs;
  for (int i = 0; i < found->count; ++i) pairs.push_back(Describe(found->pairs[i]));
  return pairs;
}

// Ports 1 SBB (sells F, buys O and E) and 2 BSB (sells O, buys F and E),
// amounts F, O, E.
const std::string TwoPorts = "1 1000 300 50\n2 600 800 70\n";

TEST(TradePairsTest, SmallUniversesWithKnownPairs) {
  struct Case {
    const char* name;
    std::string ports;
    std::string sectors;
    std::vector<std::string> pairs;
  };
  const Case cases[] = {
      // F goes 1 -> 2 (the buyer wants 600 of the seller's 1000), O goes
      // 2 -> 1 (300 of 800); the pair ranks by the smaller, 300.
      {"a pair trading both ways", TwoPorts, "1 1 2 1 0\n2 1 1 2 0\n", {"1<>2:300 >F600 <O300"}},
      {"listed from its higher sector",
       TwoPorts,
       "2 1 1 2 0\n1 1 2 1 0\n",
       {"1<>2:300 >F600 <O300"}},
      {"a warp listed twice", TwoPorts, "1 2 2 2 1 0\n2 1 1 2 0\n", {"1<>2:300 >F600 <O300"}},
      {"trading one way only is no pair", TwoPorts, "1 1 2 1 0\n2 1 1 0 0\n", {}},
      {"joined one way only", TwoPorts, "1 1 2 1 0\n2 1 3 2 0\n3 1 1 -1 0\n", {}},
      {"a class 8 port", TwoPorts, "1 1 2 1 0\n2 1 1 8 0\n", {}},
      {"a port without a record", "1 1000 300 50\n", "1 1 2 1 0\n2 1 1 2 0\n", {}},
      {"a record without a class", TwoPorts, "1 1 2 1 0\n2 1 1 -1 0\n", {}},
      // SSB (sells F and O) and BBS (sells E): two goods go one way.
      {"two goods one way",
       "1 900 400 10\n2 500 700 30\n",
       "1 1 2 3 0\n2 1 1 4 0\n",
       {"1<>2:10 >F500 >O400 <E10"}},
      {"a negative amount trades nothing",
       "1 -5 300 50\n2 600 800 70\n",
       "1 1 2 1 0\n2 1 1 2 0\n",
       {"1<>2:0 >F0 <O300"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pairs(c.ports, c.sectors), c.pairs) << c.name;
}

TEST(TradePairsTest, RanksByTheWeakerLegThenBySectors) {
  // SBB ports at 5, 10, 20, 30 with BSB partners one higher (amounts F, O).
  // 20<>21 trades 500 of F but only 500 of O; 5<>6 trades 500 both ways: a
  // tie, the lower sectors first. 10<>11 is held to 300 by what 11 buys.
  const std::string ports =
      "10 1000 300 0\n11 300 900 0\n20 500 800 0\n21 900 500 0\n5 900 500 0\n6 500 500 0\n"
      "30 100 100 0\n31 100 100 0\n";
  const std::string sectors =
      "10 1 11 1 0\n11 1 10 2 0\n20 1 21 1 0\n21 1 20 2 0\n5 1 6 1 0\n6 1 5 2 0\n"
      "30 1 31 1 0\n31 1 30 2 0\n";
  const std::vector<std::string> ranked = {"5<>6:500 >F500 <O500", "20<>21:500 >F500 <O500",
                                           "10<>11:300 >F300 <O300", "30<>31:100 >F100 <O100"};
  EXPECT_EQ(Pairs(ports, sectors), ranked);
  EXPECT_EQ(Pairs(ports, sectors, 300),
            std::vector<std::string>(ranked.begin(), ranked.begin() + 3));
  EXPECT_EQ(Pairs(ports, sectors, 501), std::vector<std::string>());
}

}  // namespace
}  // namespace halcyra
