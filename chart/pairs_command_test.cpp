// pairs --from and nearest --avoid: the reach of each pair, the pairs left
// out, the ranking by reach, and the sectors a search never passes through
// nor gives as an answer.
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
// of an SBB and a BSB port, each trading its ports' one amount: 1-7 (100),
// 2-3 (200), 5-6 (300) and 8-9 (400, out of reach of the others).
constexpr std::string_view Reach =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n8\r\n"
    "1 100 100 100\r\n7 100 100 100\r\n2 200 200 200\r\n3 200 200 200\r\n"
    "5 300 300 300\r\n6 300 300 300\r\n8 400 400 400\r\n9 400 400 400\r\n"
    "Sector data starts here...\r\n"
    "1 2 2 7 1 0\r\n2 2 1 3 1 0\r\n3 2 2 4 2 0\r\n4 2 3 5 -1 0\r\n5 2 4 6 1 0\r\n"
    "6 1 5 2 0\r\n7 1 1 2 0\r\n8 1 9 1 0\r\n9 1 8 2 0\r\n";

// The reach and pair of each pair listed in a JSON answer.
std::vector<std::vector<int>> ReachAndPairs(const Json& answer) {
  // Rows stay in the order of the answer, so comparing them checks the ranking as well as which
  // pairs were found.
  std::vector<std::vector<int>> rows;
  for (const Json& pair : answer["pairs"]) {
    rows.push_back({pair["reach"], pair["first"]["sector"], pair["second"]["sector"]});
  }
  return rows;
}

TEST(PairsFromTest, EachPairInReachWithItsReach) {
  const DatabaseFile database(Reach);
  const std::string db = database.name();
  using Rows = std::vector<std::vector<int>>;
  struct Case {
    std::vector<std::string> options;
    Rows rows;  // reach, first, second
  };
  // From 1 the nearer sectors 1, 2 and 5 lie 0, 1 and 4 warps away, which gives the reaches 0, 1
  // and 4. From 4 both 3 and 5 are one warp away, so the pairs 2-3 and 5-6 tie at reach 1 and the
  // larger amount, 300, goes first. Avoiding 3 drops 2-3, although 2 can still be reached, and
  // also cuts the only way to 5. Avoiding "1,7" leaves the start usable, but 1-7 goes because it
  // holds 7.
  const Case cases[] = {
      {{"--from", "1"}, {{4, 5, 6}, {1, 2, 3}, {0, 1, 7}}},
      {{"--from", "1", "--sort", "reach"}, {{0, 1, 7}, {1, 2, 3}, {4, 5, 6}}},
      {{"--from", "1", "--sort", "amount"}, {{4, 5, 6}, {1, 2, 3}, {0, 1, 7}}},
      {{"--from", "1", "--within", "0"}, {{0, 1, 7}}},
      {{"--from", "1", "--within", "1"}, {{1, 2, 3}, {0, 1, 7}}},
      {{"--from", "4", "--within", "1", "--sort", "reach"}, {{1, 5, 6}, {1, 2, 3}}},
      {{"--from", "1", "--avoid", "4"}, {{1, 2, 3}, {0, 1, 7}}},
      {{"--from", "1", "--avoid", "3"}, {{0, 1, 7}}},
      {{"--from", "1", "--avoid", "1,7"}, {{4, 5, 6}, {1, 2, 3}}},
      {{"--from", "1", "--min-amount", "150", "--limit", "1"}, {{4, 5, 6}}},
      {{"--from", "9"}, {{0, 8, 9}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"pairs", db, "--json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ChartResult result = Chart(arguments);
    // The options joined into one text, to tell in a failure which case it was.
    std::string name;
    for (const std::string& option : c.options) name += ' ' + option;
    EXPECT_EQ(result.exitCode, ChartExitAnswered) << name;
    EXPECT_EQ(ReachAndPairs(Json::parse(result.out)), c.rows) << name;
  }
}

TEST(PairsFromTest, AnswersInTextAndJson) {
  const DatabaseFile database(Reach);
  const std::string db = database.name();
  // Three pairs are in reach of 1 and the limit shows two, so the heading must read "2 of 3".
  ChartResult result = Chart({"pairs", db, "--from", "1", "--sort", "reach", "--limit", "2"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_EQ(result.out,
            "Trade pairs within reach of 1, the nearest first (2 of 3):\n"
            "Reach  Amount   Pair         Classes  First sells        Second sells\n"
            "    0     100     1 <> 7     SBB BSB  F   100            O   100\n"
            "    1     200     2 <> 3     SBB BSB  F   200            O   200\n");

  // The start 2 is dropped from its own avoid list, leaving [1]. That removes 1-7, and 5-6 is
  // three warps off, beyond the bound of 1, so only 2-3 is found, at reach 0. Parsed JSON is
  // compared, so blanks and the order of keys do not matter.
  result = Chart({"pairs", db, "--from", "2", "--within", "1", "--avoid", "2,1", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_EQ(Json::parse(result.out), Json::parse(R"({"min_amount": 0, "limit": 20,
    "from": 2, "within": 1, "sort": "amount", "avoid": [1], "found": 1,
    "pairs": [{"amount": 200, "reach": 0,
               "first": {"sector": 2, "port_class": "SBB"},
               "second": {"sector": 3, "port_class": "BSB"},
               "first_sells": [{"good": "F", "amount": 200}],
               "second_sells": [{"good": "O", "amount": 200}]}]})"));

  // With no --within the bound is written as null, not as the -1 that marks it inside the program.
  // The three pairs found leave out 8-9, which no warp joins to the rest.
  result = Chart({"pairs", db, "--from", "4", "--json"});
  const Json answer = Json::parse(result.out);
  EXPECT_TRUE(answer["within"].is_null());
  EXPECT_EQ(answer["found"], 3);

  // Nothing in reach: the answer says so, and exits 1.
  result = Chart({"pairs", db, "--from", "4", "--within", "0", "--avoid", "3"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(result.out, "No trade pairs within 0 warps of 4 avoiding 3.\n");
  // Only 8-9, at 400, trades enough, and 7 has no course to it. Each pair passes one of the two
  // conditions, but none passes both.
  result = Chart({"pairs", db, "--from", "7", "--min-amount", "350"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(result.out, "No trade pairs trading at least 350 within reach of 7.\n");

  // Without --from the answer is as it always was.
  result = Chart({"pairs", db, "--json"});
  // The keys themselves must be absent, not present with null.
  EXPECT_FALSE(Json::parse(result.out).contains("from"));
  EXPECT_FALSE(Json::parse(result.out)["pairs"][0].contains("reach"));
}

TEST(NearestAvoidTest, AvoidedSectorsAreNeitherPassedNorAnswers) {
  const DatabaseFile database(Reach);
  const std::string db = database.name();
  struct Case {
    std::vector<std::string> arguments;
    std::vector<int> sectors;
    std::vector<int> avoid;
  };
  // From 1 the BSB ports 7, 3 and 6 are 1, 2 and 5 warps away, and 9 is out of reach. Avoiding 3
  // loses 6 as well, since the only course to 6 runs through 3. In "2,1" the 1 is the start and is
  // dropped, so the start is still an answer and only [2] is reported. Avoiding 4 and 9 from 6
  // leaves 5 alone; 9 is reported even though no course could come to it.
  const Case cases[] = {
      {{"1", "--port", "BSB"}, {7, 3, 6}, {}},
      {{"1", "--port", "BSB", "--avoid", "7"}, {3, 6}, {7}},
      {{"1", "--port", "BSB", "--avoid", "3"}, {7}, {3}},
      {{"1", "--port", "SBB", "--avoid", "2,1"}, {1}, {2}},
      {{"1", "--port", "SBB", "--avoid", ""}, {1, 2, 5}, {}},
      {{"6", "--buys", "O", "--avoid", "4,9"}, {5}, {4, 9}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"nearest", db};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.push_back("--json");
    const Json answer = Json::parse(Chart(arguments).out);
    std::vector<int> sectors;
    for (const Json& row : answer["sectors"]) sectors.push_back(row["sector"]);
    EXPECT_EQ(sectors, c.sectors) << arguments[3] << arguments.back();
    EXPECT_EQ(answer["avoid"], Json(c.avoid));
  }
  // Given as "7,4" but shown as "4, 7", because the list is kept ascending. Sector 3 is two warps
  // away, and 6 lies behind the avoided 4.
  ChartResult result = Chart({"nearest", db, "1", "--port", "BSB", "--avoid", "7,4"});
  EXPECT_EQ(result.out,
            "Nearest to 1, ports of class BSB, avoiding 4, 7:\nLength  Sector  Class  Trading\n"
            "     2       3  BSB    F:    200   0%  O:    200   0%  E:    200   0%\n");
  // With 7 and 3 avoided the remaining port, 6, is cut off too, so the search ends with nothing
  // and the exit code says so.
  result = Chart({"nearest", db, "1", "--port", "BSB", "--avoid", "7,3"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(result.out,
            "Nearest to 1, ports of class BSB, avoiding 3, 7: none with a known course.\n");
}

}  // namespace
}  // namespace halcyra
