// course --all: every shortest course in the order of the warps, the limit,
// the lists too large to give, and the courses of generated universes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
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

std::string Database(const std::string& sectorLines) {
  return std::string(testing::EmptyDatabaseHead) + sectorLines;
}

// 1 -> 3 -> 4 and 1 -> 2 -> 4, 1 listing 3 first; 4 leads back to 1.
constexpr const char* TwoCourses = "1 2 3 2 -1 0\n2 1 4 -1 0\n3 1 4 -1 0\n4 1 1 -1 0\n";

// 1 leads to 2, 3, 4; each of them to 5, 6, 7 (3 in the other order); each
// of those to 8: nine courses of three warps.
constexpr const char* NineCourses =
    "1 3 2 3 4 -1 0\n2 3 5 6 7 -1 0\n3 3 7 6 5 -1 0\n4 3 5 6 7 -1 0\n"
    "5 1 8 -1 0\n6 1 8 -1 0\n7 1 8 -1 0\n8 1 1 -1 0\n";

// A chain of `diamonds` diamonds from sector 1: hub h leads to two sectors
// that both lead to the next hub, so 2^diamonds courses reach the last.
// Returns the sector lines; last is set to the last hub.
std::string Diamonds(int diamonds, int& last) {
  std::string lines;
  for (int k = 0; k < diamonds; ++k) {
    const int hub = 1 + 3 * k;
    lines += std::to_string(hub) + " 2 " + std::to_string(hub + 1) + ' ' + std::to_string(hub + 2) +
             " -1 0\n";
    for (const int middle : {hub + 1, hub + 2}) {
      lines += std::to_string(middle) + " 1 " + std::to_string(hub + 3) + " -1 0\n";
    }
  }
  last = 1 + 3 * diamonds;
  lines += std::to_string(last) + " 1 1 -1 0\n";
  return lines;
}

TEST(CourseAllTest, ListsEveryShortestCourseInTheOrderOfTheWarps) {
  const DatabaseFile two(Database(TwoCourses));
  const DatabaseFile nine(Database(NineCourses));
  struct Case {
    std::vector<std::string> arguments;
    const char* out;
  };
  const Case cases[] = {
      {{"course", two.name(), "1", "4", "--all"},
       "Course from 1 to 4: 2 warps, 2 shortest courses\n1 > 3 > 4\n1 > 2 > 4\n"},
      {{"course", two.name(), "1", "4", "--all", "--avoid", "3"},
       "Course from 1 to 4 avoiding 3: 2 warps, 1 shortest course\n1 > 2 > 4\n"},
      {{"course", two.name(), "1", "1", "--all"},
       "Course from 1 to 1: 0 warps, 1 shortest course\n1\n"},
      {{"course", nine.name(), "1", "8", "--all", "--limit", "4"},
       "Course from 1 to 8: 3 warps, 9 shortest courses (4 shown)\n"
       "1 > 2 > 5 > 8\n1 > 2 > 6 > 8\n1 > 2 > 7 > 8\n1 > 3 > 7 > 8\n"},
      {{"course", nine.name(), "1", "8", "--all", "--limit", "0", "--avoid", "2,6"},
       "Course from 1 to 8 avoiding 2, 6: 3 warps, 4 shortest courses\n"
       "1 > 3 > 7 > 8\n1 > 3 > 5 > 8\n1 > 4 > 5 > 8\n1 > 4 > 7 > 8\n"},
  };
  for (const Case& c : cases) {
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitAnswered) << c.out;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }

  ChartResult result = Chart({"course", nine.name(), "1", "8", "--all", "--json"});
  EXPECT_EQ(Json::parse(result.out), Json::parse(R"({"from": 1, "to": 8, "avoid": [],
    "length": 3, "sectors": [1, 2, 5, 8], "shortest_courses": 9,
    "shortest_courses_saturated": false,
    "courses": [[1, 2, 5, 8], [1, 2, 6, 8], [1, 2, 7, 8], [1, 3, 7, 8], [1, 3, 6, 8],
                [1, 3, 5, 8], [1, 4, 5, 8], [1, 4, 6, 8], [1, 4, 7, 8]]})"));
  // Without --all the document has no list; without a course the list is empty.
  result = Chart({"course", nine.name(), "1", "8", "--json"});
  EXPECT_FALSE(Json::parse(result.out).contains("courses"));
  result = Chart({"course", nine.name(), "8", "9", "--all", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(Json::parse(result.out)["courses"], Json::array());
  result = Chart({"course", nine.name(), "8", "9", "--all"});
  EXPECT_EQ(result.out, "No known course from 8 to 9.\n");
}

TEST(CourseAllTest, TheDefaultLimitIsTwenty) {
  int last = 0;
  const DatabaseFile chain(Database(Diamonds(5, last)));
  const Json answer = Json::parse(
      Chart({"course", chain.name(), "1", std::to_string(last), "--all", "--json"}).out);
  EXPECT_EQ(answer["shortest_courses"], 32);
  ASSERT_EQ(answer["courses"].size(), 20U);
  EXPECT_EQ(answer["courses"][0], Json::parse("[1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16]"));
  EXPECT_EQ(answer["courses"][1], Json::parse("[1, 2, 4, 5, 7, 8, 10, 11, 13, 15, 16]"));
  const Json all = Json::parse(
      Chart({"course", chain.name(), "1", std::to_string(last), "--all", "--limit", "0", "--json"})
          .out);
  EXPECT_EQ(all["courses"].size(), 32U);
}

// A list of more sectors than an answer holds is refused with the reason
// and exit 2, whether counted exactly or past the 64-bit count, and a limit
// it can hold still answers.
TEST(CourseAllTest, TooManyCoursesToListAreRefused) {
  struct Case {
    int diamonds;
    std::vector<std::string> options;
    const char* reason;
  };
  const Case cases[] = {
      {22,
       {"--limit", "0"},
       "halcyra-chart: course --all: 4194304 courses of 45 sectors are more than the 16777216 "
       "sectors an answer lists; give --limit 372827 or less\n"},
      {22,
       {"--limit", "400000", "--json"},
       "halcyra-chart: course --all: 400000 courses of 45 sectors are more than the 16777216 "
       "sectors an answer lists; give --limit 372827 or less\n"},
      {70,
       {"--limit", "0", "--json"},
       "halcyra-chart: course --all: at least 18446744073709551615 courses of 141 sectors are "
       "more than the 16777216 sectors an answer lists; give --limit 118987 or less\n"},
  };
  for (const Case& c : cases) {
    int last = 0;
    const DatabaseFile chain(Database(Diamonds(c.diamonds, last)));
    std::vector<std::string> arguments{"course", chain.name(), "1", std::to_string(last), "--all"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ChartResult result = Chart(arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << c.reason;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.reason);

    const ChartResult limited =
        Chart({"course", chain.name(), "1", std::to_string(last), "--all", "--limit", "3"});
    EXPECT_EQ(limited.exitCode, ChartExitAnswered);
    EXPECT_EQ(std::count(limited.out.begin(), limited.out.end(), '\n'), 4);
  }
}

// Every course listed follows known warps through explored sectors that
// are not avoided, is as long as the breadth-first distance, and comes
// once; all of them are listed when the count is at most the limit.
TEST(CourseAllTest, EveryCourseIsADistinctShortestCourseOnGeneratedUniverses) {
  const std::string generated = HALCYRA_TEST_UNIVERSES;
  constexpr int Limit = 40;
  std::mt19937 random(21);
  for (const std::string& path : {testing::SamplePath(), generated + "/realistic-2.txt",
                                  generated + "/dense-1.txt", generated + "/dense-2.txt"}) {
    const auto universe = testing::UniverseFromDatabase(testing::ReadFileBytes(path));
    const auto warps = testing::PlainWarps(*universe);
    int complete = 0;
    for (int trial = 0; trial < 16; ++trial) {
      const int from = 1 + static_cast<int>(random() % MaxSector);
      const int to = 1 + static_cast<int>(random() % MaxSector);
      std::set<int> avoided;
      std::string avoid;
      for (int k = trial % 2 ? 15 : 0; k > 0; --k) {
        const int s = 1 + static_cast<int>(random() % MaxSector);
        avoid += (avoid.empty() ? "" : ",") + std::to_string(s);
        if (s != from && s != to) avoided.insert(s);
      }
      const std::string what = path + " " + std::to_string(from) + " to " + std::to_string(to);
      const ChartResult result =
          Chart({"course", path, std::to_string(from), std::to_string(to), "--all", "--limit",
                 std::to_string(Limit), "--avoid", avoid, "--json"});
      const Json answer = Json::parse(result.out);
      const int distance = testing::PlainDistances(warps, from, avoided)[to];
      if (distance == -1) {
        EXPECT_EQ(result.exitCode, ChartExitNothing) << what;
        EXPECT_EQ(answer["courses"], Json::array()) << what;
        continue;
      }
      const auto count = answer["shortest_courses"].get<std::uint64_t>();
      const std::size_t listed = answer["courses"].size();
      EXPECT_EQ(listed, std::min<std::uint64_t>(count, Limit)) << what;
      complete += count <= Limit ? 1 : 0;
      std::set<std::vector<int>> distinct;
      for (const Json& listedCourse : answer["courses"]) {
        const auto course = listedCourse.get<std::vector<int>>();
        ASSERT_EQ(course.size(), static_cast<std::size_t>(distance + 1)) << what;
        ASSERT_EQ(course.front(), from) << what;
        ASSERT_EQ(course.back(), to) << what;
        for (std::size_t k = 0; k + 1 < course.size(); ++k) {
          ASSERT_TRUE(warps[course[k]].count(course[k + 1])) << what;
          if (k > 0) {
            ASSERT_FALSE(avoided.count(course[k])) << what;
          }
        }
        distinct.insert(course);
      }
      EXPECT_EQ(distinct.size(), listed) << what;
    }
    EXPECT_GT(complete, 0) << path;
  }
}

}  // namespace
}  // namespace halcyra
