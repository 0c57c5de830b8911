// The route command as a whole: its answers in text and JSON, the routes it
// cannot give, and its usage errors.
#include <gtest/gtest.h>

#include <sstream>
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

// 1 <-> 2 <-> 3 <-> 4 <-> 5 with a second way 2 <-> 6 <-> 4 beside 3; 5
// leads on to the unexplored 7 and 8; 9 leads to 1, but nothing into 9.
constexpr std::string_view Stops =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\nSector data starts here...\r\n"
    "1 1 2 -1 0\r\n2 3 1 3 6 -1 0\r\n3 2 2 4 -1 0\r\n4 3 3 5 6 -1 0\r\n5 3 4 7 8 -1 0\r\n"
    "6 2 2 4 -1 0\r\n9 1 1 -1 0\r\n";

TEST(RouteCommandTest, AnswersInText) {
  const DatabaseFile database(Stops);
  const std::string db = database.name();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* out;
  };
  // The first route takes 4 + 2 = 6 warps in the order given. With --back, 1 > 3 > 5 > 1 and 1 > 5
  // > 3 > 1 both take 8, so the text also pins which of two equal orders is shown. A stop repeated
  // at once makes a leg of 0 warps. Avoiding 3 costs nothing, as the way through 6 is as long. In
  // the order given, each leg without a course is named by its number: 9 to 7 is known, so only
  // legs 1 and 3 appear. In the best order the message names a stop that cannot be entered, or
  // left when --back needs it.
  const Case cases[] = {
      {{"1", "5", "3"},
       ChartExitAnswered,
       "Route 1 > 5 > 3: 6 warps\n"
       "1 to 5, 4 warps: 1 > 2 > 3 > 4 > 5\n"
       "5 to 3, 2 warps: 5 > 4 > 3\n"},
      {{"1", "5", "3", "--best-order", "--back"},
       ChartExitAnswered,
       "Route 1 > 3 > 5 > 1, in the best order: 8 warps\n"
       "1 to 3, 2 warps: 1 > 2 > 3\n"
       "3 to 5, 2 warps: 3 > 4 > 5\n"
       "5 to 1, 4 warps: 5 > 4 > 3 > 2 > 1\n"},
      {{"2", "2", "1", "--avoid", "3,8"},
       ChartExitAnswered,
       "Route 2 > 2 > 1 avoiding 3, 8: 1 warp\n"
       "2 to 2, 0 warps: 2\n"
       "2 to 1, 1 warp: 2 > 1\n"},
      {{"1", "5", "--avoid", "3"},
       ChartExitAnswered,
       "Route 1 > 5 avoiding 3: 4 warps\n1 to 5, 4 warps: 1 > 2 > 6 > 4 > 5\n"},
      {{"1", "9", "7", "9"},
       ChartExitNothing,
       "No known course for leg 1, from 1 to 9.\nNo known course for leg 3, from 7 to 9.\n"},
      {{"1", "9", "2", "--best-order", "--avoid", "6,3"},
       ChartExitNothing,
       "No route through 1, 9, 2 avoiding 3, 6: no known course to 9 from another stop.\n"},
      {{"1", "7", "2", "--best-order", "--back"},
       ChartExitNothing,
       "No route through 1, 7, 2 and back: no known course from 7 to another stop.\n"},
      {{"1", "7", "8", "--best-order"},
       ChartExitNothing,
       "No route through 1, 7, 8: no order of the stops has a known course for every leg.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"route", db};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ChartResult result = Chart(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.out;
    EXPECT_EQ(result.out, c.out);
    // A route that cannot be given is an answer too: it goes to standard output and leaves
    // standard error empty.
    EXPECT_EQ(result.err, "") << c.out;
  }
}

TEST(RouteCommandTest, AnswersInJson) {
  const DatabaseFile database(Stops);
  const std::string db = database.name();
  // Both orders after 3 take 2 + 4 = 6 warps, and the answer goes to 1 first although 5 was typed
  // first. The repeated 6 in --avoid is reported once.
  ChartResult result =
      Chart({"route", db, "3", "5", "1", "--best-order", "--avoid", "6,6,9", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_EQ(Json::parse(result.out), Json::parse(R"({
    "stops": [3, 1, 5], "length": 6,
    "legs": [{"from": 3, "to": 1, "length": 2, "sectors": [3, 2, 1]},
             {"from": 1, "to": 5, "length": 4, "sectors": [1, 2, 3, 4, 5]}],
    "best_order": true, "back": false, "avoid": [6, 9]})"));

  // One missing leg makes the total null, yet the other legs keep their lengths and sectors, and
  // --back adds the leg from 2 to 1.
  result = Chart({"route", db, "1", "9", "2", "--back", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(Json::parse(result.out), Json::parse(R"({
    "stops": [1, 9, 2], "length": null,
    "legs": [{"from": 1, "to": 9, "length": null, "sectors": []},
             {"from": 9, "to": 2, "length": 2, "sectors": [9, 1, 2]},
             {"from": 2, "to": 1, "length": 1, "sectors": [2, 1]}],
    "best_order": false, "back": true, "avoid": []})"));

  // When no best order exists there are no legs to list, so legs is empty and the stops come back
  // as given.
  result = Chart({"route", db, "1", "9", "--best-order", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(Json::parse(result.out), Json::parse(R"({"stops": [1, 9], "length": null,
    "legs": [], "best_order": true, "back": false, "avoid": []})"));
}

TEST(RouteCommandTest, UsageErrorsGiveTheReason) {
  const DatabaseFile database(Stops);
  const std::string db = database.name();
  // Holds fourteen stops, which is thirteen after the first: one more than --best-order takes.
  std::vector<std::string> thirteen{"route", db, "--best-order"};
  for (int s = 1; s <= 14; ++s) thirteen.push_back(std::to_string(s));
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;
  };
  // The cases cover both places where a command line can fail: the checks of single values while
  // they are read, such as "x2" or "3,,4", and CheckStops, which sees stops and options together.
  // Stop 1 at the end of "1 5 1" shows that the first stop counts as a repeat too.
  const Case cases[] = {
      {{"route", db}, "STOP is required"},
      {{"route", db, "1"}, "give at least two stops"},
      {{"route", db, "1", "0"}, "STOP: '0' is not a sector number (1 to 1000)"},
      {{"route", db, "1", "x2"}, "'x2' is not a sector number"},
      {{"route", db, "1", "2", "--avoid", "3,,4"}, "--avoid: '' is not a sector number"},
      {{"route", db, "1", "5", "3", "--avoid", "4,3"}, "stop 3 is in the --avoid list"},
      {{"route", db, "1", "5", "--avoid", "1"}, "stop 1 is in the --avoid list"},
      {{"route", db, "1", "5", "3", "5", "--best-order"}, "--best-order: stop 5 is given twice"},
      {{"route", db, "1", "5", "1", "--best-order"}, "--best-order: stop 1 is given twice"},
      {thirteen, "--best-order takes at most 12 stops after the first (13 given)"},
      {{"route", db, "1", "2", "--fastest"}, "--fastest"},
  };
  for (const Case& c : cases) {
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << c.reason;
    EXPECT_EQ(result.out, "") << c.reason;
    // The reason has to stand on the first line, after the program's name; the usage line is
    // looked for in the whole text, since it comes on a later line.
    const std::string first = result.err.substr(0, result.err.find('\n'));
    EXPECT_TRUE(first.starts_with("halcyra-chart: ")) << first;
    EXPECT_NE(first.find(c.reason), std::string::npos) << first;
    EXPECT_NE(result.err.find("\nusage: halcyra-chart route DATABASE STOP STOP"), std::string::npos)
        << result.err;
  }
  // Twelve stops after the first are not too many, nor a stop repeated
  // without --best-order.
  thirteen.pop_back();
  // Only a usage error is ruled out here. Sectors such as 9 have no known course into them, so the
  // route itself still cannot be given.
  EXPECT_NE(Chart(thirteen).exitCode, ChartExitError);
  EXPECT_EQ(Chart({"route", db, "1", "5", "3", "5"}).exitCode, ChartExitAnswered);
}

TEST(RouteCommandTest, HelpFitsEightyColumns) {
  const ChartResult result = Chart({"route", "--help"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_NE(result.out.find("Usage: halcyra-chart route"), std::string::npos);
  std::istringstream lines(result.out);
  // getline takes off the line end, so a line of exactly 80 characters passes.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
  const ChartResult program = Chart({"--help"});
  EXPECT_NE(program.out.find("\n  route "), std::string::npos);
  // The + 1 steps over the line end that begins the match, so the next find('\n') gives the length
  // of the route line. Were that line end missing, npos would be far above 80 and the check would
  // fail.
  const std::string route = program.out.substr(program.out.find("\n  route ") + 1);
  EXPECT_LE(route.find('\n'), 80U) << route;
}

}  // namespace
}  // namespace halcyra
