// The avoid options every command with courses takes: --avoid lists and
// @FILE and --avoid-marked add up, and each command avoids what they name.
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

// Three ways from 1 to 4: 1 > 2 > 3 > 4 through 2 with fighters, 1 > 5 > 6 >
// 4 through 5 whose note says "Mines", and the longer 1 > 7 > 8 > 9 > 4 on
// a major space lane (7). 3 and 6 are BBS ports with records, 9 an SSB.
constexpr std::string_view Ways =
    "::Corvantis Data file::\nSpace Dock: 0\n1\n    5 Mines here\n3\n3 100 100 100\n"
    "6 100 100 100\n9 100 100 100\nSector data starts here...\n"
    "1 3 2 5 7 -1 0\n2 1 3 -1 4\n3 2 4 2 4 0\n4 1 1 -1 0\n5 1 6 -1 0\n6 2 4 5 4 0\n"
    "7 1 8 -1 8\n8 1 9 -1 0\n9 2 4 8 3 0\n";

std::vector<int> Sectors(const Json& list) {
  std::vector<int> sectors;
  for (const Json& sector : list) sectors.push_back(sector);
  return sectors;
}

class AvoidOptionsTest : public ::testing::Test {
 protected:
  std::string File(const char* name, const std::string& text) const {
    const std::string path = (folder_.Path() / name).string();
    testing::WriteFileBytes(path, text);
    return path;
  }
  DatabaseFile database_{Ways};
  const std::string db_ = database_.name();
  testing::TemporaryFolder folder_;
};

TEST_F(AvoidOptionsTest, ListsFilesAndMarksAddUpForACourse) {
  const std::string list = File("list", "# the fighters\n2\n");
  const std::string both = File("both", "2, 5 # both short ways\n");
  struct Case {
    std::vector<std::string> options;
    std::vector<int> avoid;
    std::vector<int> course;  // empty: none
  };
  const Case cases[] = {
      {{}, {}, {1, 2, 3, 4}},
      {{"--avoid", "2"}, {2}, {1, 5, 6, 4}},
      {{"--avoid", "@" + list}, {2}, {1, 5, 6, 4}},
      {{"--avoid", "@" + list, "--avoid", "5"}, {2, 5}, {1, 7, 8, 9, 4}},
      {{"--avoid", "@" + both, "--avoid", "@" + list, "--avoid", ""}, {2, 5}, {1, 7, 8, 9, 4}},
      {{"--avoid-marked", "fighters"}, {2}, {1, 5, 6, 4}},
      {{"--avoid-marked", "note:MINES"}, {5}, {1, 2, 3, 4}},
      {{"--avoid-marked", "fighters", "--avoid-marked", "note:mine"}, {2, 5}, {1, 7, 8, 9, 4}},
      {{"--avoid-marked", "lane", "--avoid", "2,5"}, {2, 5, 7}, {}},
      {{"--avoid-marked", "note:"}, {5}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"course", db_, "1", "4", "--json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ChartResult result = Chart(arguments);
    ASSERT_EQ(result.exitCode, c.course.empty() ? ChartExitNothing : ChartExitAnswered)
        << result.err;
    const Json answer = Json::parse(result.out);
    EXPECT_EQ(Sectors(answer["avoid"]), c.avoid) << arguments.back();
    EXPECT_EQ(Sectors(answer["sectors"]), c.course) << arguments.back();
  }
}

TEST_F(AvoidOptionsTest, EveryCommandWithCoursesAvoidsTheMarkedSectors) {
  // nearest: the BBS ports are 3 (through 2) and 6 (through 5).
  const ChartResult nearest =
      Chart({"nearest", db_, "1", "--port", "BBS", "--avoid-marked", "fighters", "--json"});
  EXPECT_EQ(Sectors(Json::parse(nearest.out)["avoid"]), std::vector<int>{2});
  const Json nearestAnswer = Json::parse(nearest.out);
  ASSERT_EQ(nearestAnswer["found"], 1);
  EXPECT_EQ(nearestAnswer["sectors"][0]["sector"], 6);

  // route: the leg 1 to 4 goes round the lane only when both short ways are
  // avoided; a stop the marks avoid is refused when the marks are known.
  const ChartResult route = Chart({"route", db_, "1", "4", "--avoid-marked", "fighters", "--avoid",
                                   "@" + File("five", "5"), "--json"});
  EXPECT_EQ(Sectors(Json::parse(route.out)["legs"][0]["sectors"]),
            (std::vector<int>{1, 7, 8, 9, 4}));
  const ChartResult stop = Chart({"route", db_, "1", "7", "--avoid-marked", "lane"});
  EXPECT_EQ(stop.exitCode, ChartExitError);
  EXPECT_EQ(stop.err, "halcyra-chart: route: stop 7 is one of the sectors --avoid-marked avoids\n");
  EXPECT_EQ(stop.out, "");

  // pairs --from: there is no pair to find, but the answer names every
  // sector the marks avoid.
  const ChartResult pairs = Chart({"pairs", db_, "--from", "1", "--avoid-marked", "fighters",
                                   "--avoid-marked", "lane", "--json"});
  EXPECT_EQ(Sectors(Json::parse(pairs.out)["avoid"]), (std::vector<int>{2, 7}));
}

TEST_F(AvoidOptionsTest, ABadFileOrMarkIsAUsageErrorNamingIt) {
  const std::string bad = File("bad", "2\n3\n4 x\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{"course", db_, "1", "4", "--avoid", "@" + bad},
       "--avoid: " + bad + ":3: 'x' is not a sector number (1 to 1000)"},
      {{"nearest", db_, "1", "--lane", "--avoid", "@" + bad + ".none"},
       "--avoid: cannot read " + bad + ".none: No such file or directory"},
      {{"route", db_, "1", "4", "--avoid", "@"}, "--avoid: give a file name after @"},
      {{"route", db_, "1", "4", "--avoid", "@" + File("stop", "4")},
       "route: stop 4 is in the --avoid list"},
      {{"course", db_, "1", "4", "--avoid-marked", "dock"},
       "--avoid-marked: 'dock' is not a mark to avoid (fighters, lane or note:TEXT)"},
      {{"pairs", db_, "--avoid-marked", "lane"}, "--avoid-marked requires --from"},
  };
  for (const Case& c : cases) {
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << c.reason;
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "halcyra-chart: " + c.reason);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace halcyra
