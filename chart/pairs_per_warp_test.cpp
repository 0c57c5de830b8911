// pairs --sort per-warp: the units a round trip carries per warp, with the
// holds, the ports' amounts and, with --from, the warps to reach the pair
// over a number of round trips; checked against a plain reckoning from the
// port records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::DatabaseFile;
using testing::Json;

// 1 <-> 2 <-> 3 <-> 4 <-> 5 <-> 6 and 1 <-> 7; 8 <-> 9 apart. Four pairs
// of an SBB and a BSB port, both ports holding the same amount of every
// good: 1-7 100, 2-3 200, 5-6 300, 8-9 400.
constexpr std::string_view Reach =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n8\r\n"
    "1 100 100 100\r\n7 100 100 100\r\n2 200 200 200\r\n3 200 200 200\r\n"
    "5 300 300 300\r\n6 300 300 300\r\n8 400 400 400\r\n9 400 400 400\r\n"
    "Sector data starts here...\r\n"
    "1 2 2 7 1 0\r\n2 2 1 3 1 0\r\n3 2 2 4 2 0\r\n4 2 3 5 -1 0\r\n5 2 4 6 1 0\r\n"
    "6 1 5 2 0\r\n7 1 1 2 0\r\n8 1 9 1 0\r\n9 1 8 2 0\r\n";

// "first-second per-warp" for each pair of a JSON answer.
std::vector<std::string> Ranked(const Json& answer) {
  // dump() prints the parsed number, not the answer's own digits, so a rate written as 50.00
  // appears here as "50.0" while 133.33 stays as it is.
  std::vector<std::string> rows;
  for (const Json& pair : answer["pairs"]) {
    rows.push_back(std::to_string(static_cast<int>(pair["first"]["sector"])) + "-" +
                   std::to_string(static_cast<int>(pair["second"]["sector"])) + " " +
                   pair["cargo"]["units_per_warp"].dump());
  }
  return rows;
}

// Runs one small universe through several option sets, with rates that can be checked by hand, and
// compares the complete order, not just the first pair.
TEST(PairsPerWarpTest, RanksByUnitsPerWarpWithHoldsAndTrips) {
  const DatabaseFile database(Reach);
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> ranked;
  };
  // Without --from a rate is (out + back) / 2. With it, the rate is trips * (out + back) / (reach
  // + 2 * trips), where each direction carries the smaller of holds and amount. --within 1 drops
  // 5-6, as sector 5 is 4 warps from 1. --avoid 3 removes 2-3, which holds that sector, and also
  // 5-6, because the only course to it runs through 3.
  const Case cases[] = {
      // Every pair fills 50 holds each way: ties go to the lower first sector.
      {{}, {"1-7 50.0", "2-3 50.0", "5-6 50.0", "8-9 50.0"}},
      // 250 holds: the ports' amounts limit the smaller pairs.
      {{"--holds", "250"}, {"5-6 250.0", "8-9 250.0", "2-3 200.0", "1-7 100.0"}},
      {{"--holds", "250", "--limit", "1"}, {"5-6 250.0"}},
      // One round trip after the reach: 1-7 (0 warps away) 200 units over 2
      // warps, 2-3 400 over 3, 5-6 500 over 6; 8-9 is out of reach.
      {{"--holds", "250", "--from", "1", "--trips", "1"}, {"2-3 133.33", "1-7 100.0", "5-6 83.33"}},
      // Ten: 1-7 2000 over 20, 2-3 4000 over 21, 5-6 5000 over 24.
      {{"--holds", "250", "--from", "1"}, {"5-6 208.33", "2-3 190.48", "1-7 100.0"}},
      {{"--holds", "250", "--from", "1", "--within", "1"}, {"2-3 190.48", "1-7 100.0"}},
      {{"--holds", "250", "--from", "1", "--avoid", "3"}, {"1-7 100.0"}},
      {{"--min-amount", "300"}, {"5-6 50.0", "8-9 50.0"}},
  };
  for (const Case& c : cases) {
    // The options of the case go last, so arguments.back() in the failure message shows the last
    // one given, or --json for the case without options.
    std::vector<std::string> arguments = {"pairs", database.name(), "--sort", "per-warp", "--json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ChartResult result = Chart(arguments);
    // An ASSERT ends the whole test at the first unexpected exit code, before output that may not
    // be JSON is parsed.
    ASSERT_EQ(result.exitCode, ChartExitAnswered) << result.err;
    EXPECT_EQ(Ranked(Json::parse(result.out)), c.ranked) << arguments.back();
  }
}

// Pins the text answer to the character, column widths included, so a layout change in the writer
// has to be repeated here. The heading says 2 of 3 because the limit cuts one of the three pairs
// in reach of 1; 8-9 is not counted.
TEST(PairsPerWarpTest, AnswersInTextAndJson) {
  const DatabaseFile database(Reach);
  const ChartResult text = Chart({"pairs", database.name(), "--sort", "per-warp", "--holds", "250",
                                  "--from", "1", "--trips", "1", "--limit", "2"});
  EXPECT_EQ(text.exitCode, ChartExitAnswered) << text.err;
  EXPECT_EQ(text.out,
            "Trade pairs within reach of 1, by the units carried per warp with 250 holds, 1 "
            "round trips once reached, the best first (2 of 3):\n"
            "Reach  Per warp   Pair         Classes  Out      Back\n"
            "    1    133.33     2 <> 3     SBB BSB  F   200  O   200\n"
            "    0    100.00     1 <> 7     SBB BSB  F   100  O   100\n");
  const ChartResult json =
      Chart({"pairs", database.name(), "--sort", "per-warp", "--limit", "1", "--json"});
  const Json answer = Json::parse(json.out);
  EXPECT_EQ(answer["sort"], "per-warp");
  EXPECT_EQ(answer["holds"], 50);
  // Neither --holds nor --from is given, so the default of 50 applies: 50 out and 50 back make 100
  // units over 2 warps. Parsed values are compared, so spacing and the trailing zeros of 50.00 do
  // not matter.
  EXPECT_EQ(answer["pairs"][0]["cargo"], Json::parse(R"({"out": {"good": "F", "units": 50},
      "back": {"good": "O", "units": 50}, "units": 100, "warps": 2, "units_per_warp": 50.00})"));
  // Without per-warp the answer is as it always was.
  EXPECT_FALSE(Json::parse(Chart({"pairs", database.name(), "--json"}).out).contains("holds"));
}

// reason only has to occur somewhere in the error output, so wording around it may change freely.
TEST(PairsPerWarpTest, UsageErrors) {
  const DatabaseFile database(Reach);
  const std::string db = database.name();
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // The cases cover three sources of refusal: the needs() links between options, the check of the
  // --sort word, and CheckRanking. For --trips the values just outside the range, 0 and 1000001,
  // are tried.
  const Case cases[] = {
      {{"pairs", db, "--holds", "5"}, "--holds: only goes with --sort per-warp"},
      {{"pairs", db, "--from", "1", "--trips", "5"}, "--trips: only goes with --sort per-warp"},
      {{"pairs", db, "--sort", "per-warp", "--trips", "5"}, "--trips requires --from"},
      {{"pairs", db, "--sort", "per-warp", "--holds", "0"}, "--holds: give at least 1"},
      {{"pairs", db, "--sort", "per-warp", "--from", "1", "--trips", "0"},
       "--trips: give 1 to 1000000"},
      {{"pairs", db, "--sort", "per-warp", "--from", "1", "--trips", "1000001"},
       "--trips: give 1 to 1000000"},
      {{"pairs", db, "--sort", "cheapest"}, "'cheapest' is not a ranking"},
      {{"pairs", db, "--sort", "reach"}, "--sort requires --from"},
  };
  for (const Case& c : cases) {
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << c.reason;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
}

// The pairs of universe, ranked per warp as a plain reckoning from the port
// records gives them: "first-second hundredths".
std::vector<std::string> PlainRanking(const Universe& universe, int holds, int from, int trips) {
  // units and warps are totals over all round trips, kept apart as a fraction so that no precision
  // is lost before the sort.
  struct Row {
    int first, second;
    long long units, warps;
  };
  const auto warps = testing::PlainWarps(universe);
  // Stays empty without a starting sector; the loop below must therefore leave a pair before it
  // indexes distance.
  const std::vector<int> distance =
      from ? testing::PlainDistances(warps, from) : std::vector<int>();
  // Scans all port records, numbered from 1, and returns null for a sector without one. If several
  // records name the sector, the last one counts.
  auto portOf = [&universe](int s) -> const PortRecord* {
    const PortRecord* port = nullptr;
    for (int p = 1; p <= universe.portCount; ++p) {
      if (universe.ports[p].sector == s) port = &universe.ports[p];
    }
    return port;
  };
  // The most units one way: the best good the seller sells and the buyer buys.
  auto way = [holds](int sellerClass, int buyerClass, const PortRecord* seller,
                     const PortRecord* buyer, bool& any) {
    // any tells a direction with no matching good from one that matches but has nothing to trade:
    // the first rules the pair out, the second leaves it in with 0 units.
    long long best = 0;
    any = false;
    for (int good = 0; good < 3; ++good) {
      // A set bit means the port sells that good, a clear one that it buys it. Class 1 (SBB) sells
      // good 0 and buys the other two; class 2 (BSB) sells good 1, so the two trade good 0 one way
      // and good 1 the other.
      if (!((sellerClass >> good) & 1) || ((buyerClass >> good) & 1)) continue;
      any = true;
      // The smaller of the two amounts limits the trade, and a negative amount counts as nothing.
      // Amounts of 200 with 250 holds give 200; amounts of 300 give 250.
      const long long traded =
          std::max(0, std::min<int>(seller->amounts[good], buyer->amounts[good]));
      best = std::max(best, std::min<long long>(holds, traded));
    }
    return best;
  };
  std::vector<Row> rows;
  for (int a = 1; a <= MaxSector; ++a) {
    for (const int b : warps[a]) {
      // Takes each pair once, from its lower sector, and only when a warp leads back: 2-3 is met
      // at a = 2 and skipped at a = 3.
      if (b <= a || !warps[b].count(a)) continue;
      const int ca = universe.sectors[a].portClass;
      const int cb = universe.sectors[b].portClass;
      // Only 0 to 7 can be read as three sell-or-buy bits. Sector 4 of the small universe has -1
      // and so joins no pair.
      if (ca < 0 || ca > 7 || cb < 0 || cb > 7) continue;
      const PortRecord* pa = portOf(a);
      const PortRecord* pb = portOf(b);
      if (!pa || !pb) continue;
      bool outAny = false;
      bool backAny = false;
      const long long out = way(ca, cb, pa, pb, outAny);
      const long long back = way(cb, ca, pb, pa, backAny);
      // A pair needs a good to carry in both directions, not just one.
      if (!outAny || !backAny) continue;
      // With no starting sector a single round trip is reckoned: one warp out and one back.
      if (!from) {
        rows.push_back({a, b, out + back, 2});
        continue;
      }
      const int da = distance[a];
      const int db = distance[b];
      // A negative distance means no course. The nearer end that can be reached counts, so -1 and
      // 3 give 3; two negatives stay negative and the pair is dropped.
      const int reach = da < 0 ? db : db < 0 ? da : std::min(da, db);
      if (reach < 0) continue;
      // The way to the pair is paid once, the round trips trips times. Pair 5-6 from sector 1 with
      // 250 holds and 10 trips: 10 * 500 = 5000 units over 4 + 20 = 24 warps, or 208.33.
      rows.push_back({a, b, trips * (out + back), reach + 2LL * trips});
    }
  }
  std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
    // Compares the fractions by cross-multiplying, so rates that differ only beyond the second
    // decimal still rank correctly. 400 over 3 against 200 over 2: 400 * 2 = 800 beats 200 * 3 =
    // 600. Equal rates fall to the lower first sector, then the lower second.
    if (x.units * y.warps != y.units * x.warps) return x.units * y.warps > y.units * x.warps;
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  std::vector<std::string> ranked;
  for (const Row& row : rows) {
    // Rounds to the nearest hundredth in whole numbers, halves upwards: 400 units over 3 warps
    // give (80000 + 3) / 6 = 13333, that is 133.33.
    const long long hundredths = (row.units * 200 + row.warps) / (2 * row.warps);
    ranked.push_back(std::to_string(row.first) + "-" + std::to_string(row.second) + " " +
                     std::to_string(hundredths));
  }
  return ranked;
}

// Holds the command against PlainRanking on larger universes, 3 seeds by 5 option sets. Both sides
// build the same kind of strings, so a wrong order, a missing pair and a wrong rate all show up as
// one difference.
TEST(PairsPerWarpTest, SameRankingAsAPlainReckoningOverGeneratedUniverses) {
  // Counts the runs with at least one pair; two empty lists would compare equal and prove nothing.
  int ranks = 0;
  for (const unsigned seed : {2u, 9u, 31u}) {
    const std::string text = testing::GeneratedDatabase(seed);
    const DatabaseFile database(text);
    const auto universe = testing::UniverseFromDatabase(text);
    struct Case {
      int holds, from, trips;
    };
    for (const Case c : {Case{50, 0, 0}, Case{1000, 0, 0}, Case{5000, 0, 0}, Case{300, 1, 3},
                         Case{2500, 500, 10}}) {
      // --limit 0 asks for all pairs. With the default limit the answer would be cut while
      // PlainRanking returns the full list.
      std::vector<std::string> arguments = {
          "pairs",   database.name(),         "--sort",  "per-warp",
          "--holds", std::to_string(c.holds), "--limit", "0",
          "--json"};
      // A from of 0 stands for no starting sector. --trips is added only together with --from,
      // which it needs.
      if (c.from) {
        arguments.insert(arguments.end(),
                         {"--from", std::to_string(c.from), "--trips", std::to_string(c.trips)});
      }
      const ChartResult result = Chart(arguments);
      const Json answer = Json::parse(result.out);
      std::vector<std::string> ranked;
      for (const Json& pair : answer["pairs"]) {
        const Json& cargo = pair["cargo"];
        const long long units = cargo["units"];
        const long long warps = cargo["warps"];
        // Recomputed from units and warps with the formula of PlainRanking, so the ranking check
        // does not depend on how the answer rounds its rate.
        ranked.push_back(std::to_string(static_cast<int>(pair["first"]["sector"])) + "-" +
                         std::to_string(static_cast<int>(pair["second"]["sector"])) + " " +
                         std::to_string((units * 200 + warps) / (2 * warps)));
        // Checks the printed rate on its own. llround is needed because a value such as 133.33 is
        // not exact in binary and times 100 may fall just beside 13333.
        EXPECT_EQ(static_cast<long long>(std::llround(cargo["units_per_warp"].get<double>() * 100)),
                  (units * 200 + warps) / (2 * warps));
      }
      EXPECT_EQ(ranked, PlainRanking(*universe, c.holds, c.from, c.trips))
          << "seed " << seed << " holds " << c.holds << " from " << c.from;
      ranks += ranked.empty() ? 0 : 1;
    }
  }
  EXPECT_GE(ranks, 5);  // the universes have pairs to rank, not only none
}

}  // namespace
}  // namespace halcyra
