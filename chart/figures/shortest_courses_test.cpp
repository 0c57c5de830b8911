/*
 * Checks the listing of shortest courses for its order, its completeness and its limits. Small
 * universes give exact lists, a layered one has too many courses to hold, and generated ones are
 * compared with a plain recursive walk that does not use the search's results. Wherever courses
 * are listed, a course search from the origin runs first, because the listing takes its lengths
 * and counts from it. On the largest universes each course is checked against the rules one by
 * one.
 */
#include "chart/figures/shortest_courses.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

using Courses = std::vector<std::vector<int>>;

// Copies each course into a vector of its own so that tests can compare whole lists, order
// included; a destination without a course gives an empty list.
Courses Find(const Universe& universe, int from, int to, std::int64_t limit,
             std::initializer_list<int> avoided = {}) {
  AvoidSet avoid{};
  for (const int s : avoided) avoid.avoided[s] = true;
  CourseSearch search;
  SearchCoursesFrom(universe, static_cast<SectorNumber>(from), &avoid, search);
  ShortestCourses found;
  FindShortestCourses(universe, search, static_cast<SectorNumber>(to), limit, found);
  Courses courses;
  for (std::int64_t i = 0; i < found.count; ++i) {
    const int* sectors = CourseSectors(found, i);
    courses.emplace_back(sectors, sectors + found.length + 1);
  }
  return courses;
}

TEST(ShortestCoursesTest, TwoEqualCoursesInTheOrderOfTheWarps) {
  // 1 -> 2 -> 4 and 1 -> 3 -> 4; the second universe lists 1's warps the
  // other way round, and 2 twice.
  const auto listed =
      testing::UniverseFromSectors("1 2 2 3 -1 0\n2 1 4 -1 0\n3 1 4 -1 0\n4 1 1 -1 0\n");
  // Sector 1 has three warps here, 3, 2 and 3 again; the last slot is skipped as a repeat, so two
  // courses come out and not three.
  const auto reversed =
      testing::UniverseFromSectors("1 3 3 2 3 -1 0\n2 1 4 -1 0\n3 1 4 -1 0\n4 1 1 -1 0\n");
  EXPECT_EQ(Find(*listed, 1, 4, 0), (Courses{{1, 2, 4}, {1, 3, 4}}));
  EXPECT_EQ(Find(*reversed, 1, 4, 0), (Courses{{1, 3, 4}, {1, 2, 4}}));
  EXPECT_EQ(Find(*listed, 1, 4, 1), (Courses{{1, 2, 4}}));
  EXPECT_EQ(Find(*listed, 1, 4, 0, {2}), (Courses{{1, 3, 4}}));
  // A course from a sector to itself has no warps and one sector, and counts as one course.
  EXPECT_EQ(Find(*listed, 1, 1, 0), (Courses{{1}}));
  EXPECT_EQ(Find(*listed, 4, 3, 0), (Courses{{4, 1, 3}}));
  EXPECT_EQ(Find(*listed, 1, 4, 0, {2, 3}), Courses{});
  EXPECT_EQ(Find(*listed, 1, 9, 0), Courses{});
}

// 1 leads to 2, 3, 4; each of them to 5, 6, 7; each of those to 8: nine
// courses of three warps. 4 also leads to 9, as far from 1 as 5, 6 and 7,
// and 9 and 7 to the unexplored 10 at 8's length: 9 is on no course to 8.
constexpr const char* Lattice =
    "1 3 2 3 4 -1 0\n2 4 5 6 6 7 -1 0\n3 3 7 6 5 -1 0\n4 4 9 5 6 7 -1 0\n"
    "5 1 8 -1 0\n6 1 8 -1 0\n7 2 10 8 -1 0\n9 1 10 -1 0\n8 1 1 -1 0\n";

TEST(ShortestCoursesTest, ManyEqualCoursesDepthFirst) {
  const auto universe = testing::UniverseFromSectors(Lattice);
  // The order follows each sector's own list: 2 goes to 5, 6 and 7 with its second 6 skipped, 3
  // goes to 7, 6 and 5, and 4 passes over 9, which has no warp to 8.
  const Courses all{{1, 2, 5, 8}, {1, 2, 6, 8}, {1, 2, 7, 8}, {1, 3, 7, 8}, {1, 3, 6, 8},
                    {1, 3, 5, 8}, {1, 4, 5, 8}, {1, 4, 6, 8}, {1, 4, 7, 8}};
  EXPECT_EQ(Find(*universe, 1, 8, 0), all);
  EXPECT_EQ(Find(*universe, 1, 8, 9), all);
  EXPECT_EQ(Find(*universe, 1, 8, 100), all);
  EXPECT_EQ(Find(*universe, 1, 8, 4), Courses(all.begin(), all.begin() + 4));
  EXPECT_EQ(Find(*universe, 1, 8, 0, {6, 3}),
            (Courses{{1, 2, 5, 8}, {1, 2, 7, 8}, {1, 4, 5, 8}, {1, 4, 7, 8}}));
  // Towards 10, sector 9 does lie on a course, and 4 lists it first, so 1 4 9 10 comes before 1 4
  // 7 10. An unexplored sector can still be the destination.
  EXPECT_EQ(Find(*universe, 1, 10, 0),
            (Courses{{1, 2, 7, 10}, {1, 3, 7, 10}, {1, 4, 9, 10}, {1, 4, 7, 10}}));
}

// Layers of six sectors, each leading to all six of the next: 6^29 courses
// to the last layer, more than can be counted or held.
TEST(ShortestCoursesTest, ALimitStopsTheWalkAndAllOfTooManyIsRefused) {
  constexpr int Layers = 30;
  const std::string lines = testing::LayeredSectorLines(Layers);
  const auto universe = testing::UniverseFromSectors(lines);
  // Layer n starts at sector 2 + (n - 1) * 6, so the last of the 30 starts at 176.
  const int last = 2 + (Layers - 1) * 6;
  const Courses first = Find(*universe, 1, last, 7);
  ASSERT_EQ(first.size(), 7U);
  std::vector<int> course{1};
  for (int layer = 1; layer < Layers; ++layer) course.push_back(2 + (layer - 1) * 6);
  course.push_back(last);
  EXPECT_EQ(first[0], course);
  // Depth first, the latest step with a choice changes first: that is layer 29, from 170 to 171,
  // as the destination fixes layer 30.
  course[Layers - 1] += 1;
  EXPECT_EQ(first[1], course);
  // 6^29 is about 3.7e22, beyond 64 bits, so without a limit the request is refused before the
  // walk starts.
  EXPECT_THROW(Find(*universe, 1, last, 0), std::bad_alloc);
}

// The list asked for is held up to MaxListedSectors sectors and refused
// beyond, a saturated count only with a limit.
TEST(ShortestCoursesTest, ListedCourseCountStopsAtTheSectorsAnAnswerHolds) {
  struct Case {
    std::uint64_t counted;
    int sectors;
    std::int64_t limit;
    std::int64_t listed;
  };
  constexpr std::int64_t Most = MaxListedSectors;
  // Most / 8 courses of 8 sectors come to exactly the sectors allowed and pass; one more is
  // refused unless the limit cuts it first. At 141 sectors a course, 118987 courses fit, so 20 of
  // a saturated count are listed and 1000000000 are not.
  const Case cases[] = {
      {9, 4, 0, 9},
      {9, 4, 4, 4},
      {9, 4, 100, 9},
      {Most / 8, 8, 0, Most / 8},
      {Most / 8 + 1, 8, 0, -1},
      {Most / 8 + 1, 8, Most / 8, Most / 8},
      {ManyCourses, 141, 0, -1},
      {ManyCourses, 141, 20, 20},
      {ManyCourses, 141, 1000000000, -1},
      {1, static_cast<int>(Most), 0, 1},
      {2, static_cast<int>(Most), 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListedCourseCount(c.counted, c.sectors, c.limit), c.listed)
        << c.counted << " courses of " << c.sectors << ", limit " << c.limit;
  }
}

// Every course of a depth-first walk over every sequence of warps of the
// length asked for, an avoided or unexplored sector never passed through.
void PlainCourses(const Universe& universe, std::vector<int>& path, int to, int length,
                  const std::set<int>& avoided, Courses& courses) {
  const int at = path.back();
  // length counts warps, so a full path has one sector more; a full path that ends elsewhere is
  // dropped here.
  if (static_cast<int>(path.size()) == length + 1) {
    if (at == to) courses.push_back(path);
    return;
  }
  const SectorRecord& sector = universe.sectors[at];
  // Holds the destinations followed from this sector in this call, so a doubled warp gives one
  // course. Nothing stops a path from returning to a sector, but a loop only adds warps, so no
  // such path reaches the destination at the shortest length.
  std::set<int> taken;
  for (int j = 1; j <= sector.warpCount; ++j) {
    const int next = sector.warps[j];
    if (next < 1 || next > MaxSector || avoided.count(next) || !taken.insert(next).second) {
      continue;
    }
    path.push_back(next);
    PlainCourses(universe, path, to, length, avoided, courses);
    path.pop_back();
  }
}

TEST(ShortestCoursesTest, AgreesWithWalkingEverySequenceOfWarps) {
  std::mt19937 random(5);
  for (unsigned seed = 30; seed < 40; ++seed) {
    const auto universe = testing::UniverseFromDatabase(testing::GeneratedDatabase(seed, 25));
    for (int trial = 0; trial < 40; ++trial) {
      const int from = 1 + static_cast<int>(random() % 25);
      const int to = 1 + static_cast<int>(random() % 25);
      std::set<int> avoided;
      AvoidSet avoid{};
      if (trial % 2) {
        const int s = 1 + static_cast<int>(random() % 25);
        // A draw that hits either end is dropped, and the trial then runs with nothing avoided.
        if (s != from && s != to) {
          avoided.insert(s);
          avoid.avoided[s] = true;
        }
      }
      CourseSearch search;
      SearchCoursesFrom(*universe, static_cast<SectorNumber>(from), &avoid, search);
      ShortestCourses found;
      FindShortestCourses(*universe, search, static_cast<SectorNumber>(to), 0, found);
      const std::string what = "seed " + std::to_string(seed) + " from " + std::to_string(from) +
                               " to " + std::to_string(to);
      ASSERT_EQ(found.length, search.length[to]) << what;
      if (found.length == NoCourse) {
        EXPECT_EQ(found.count, 0) << what;
        continue;
      }
      Courses expected;
      std::vector<int> path{from};
      PlainCourses(*universe, path, to, found.length, avoided, expected);
      Courses courses;
      for (std::int64_t i = 0; i < found.count; ++i) {
        courses.emplace_back(CourseSectors(found, i), CourseSectors(found, i) + found.length + 1);
      }
      // Both walks follow the warps by slot, so the lists must agree in order as well as in
      // content.
      EXPECT_EQ(courses, expected) << what;
    }
  }
}

// Each course follows warps through explored sectors that are not avoided,
// is as short as the search says, and comes once; there are as many as the
// search counts (all of them when there are at most a few thousand), or the
// limit.
TEST(ShortestCoursesTest, EveryCourseIsADistinctShortestCourseOnGeneratedUniverses) {
  const std::string generated = HALCYRA_TEST_UNIVERSES;
  std::mt19937 random(8);
  constexpr std::int64_t Limit = 2;
  constexpr std::uint64_t Walkable = 5000;
  for (const std::string& name : {testing::SamplePath(), generated + "/realistic-2.txt",
                                  generated + "/dense-1.txt", generated + "/dense-2.txt"}) {
    const auto universe = testing::UniverseFromDatabase(testing::ReadFileBytes(name));
    int many = 0;
    for (int trial = 0; trial < 60; ++trial) {
      const int from = 1 + static_cast<int>(random() % MaxSector);
      const int to = 1 + static_cast<int>(random() % MaxSector);
      AvoidSet avoid{};
      for (int k = trial % 2 ? 20 : 0; k > 0; --k) {
        const int s = 1 + static_cast<int>(random() % MaxSector);
        if (s != from && s != to) avoid.avoided[s] = true;
      }
      CourseSearch search;
      SearchCoursesFrom(*universe, static_cast<SectorNumber>(from), &avoid, search);
      const std::string what = name + " from " + std::to_string(from) + " to " + std::to_string(to);
      const std::uint64_t counted = search.courses[to];
      ShortestCourses found;
      FindShortestCourses(*universe, search, static_cast<SectorNumber>(to), Limit, found);
      EXPECT_EQ(static_cast<std::uint64_t>(found.count), std::min<std::uint64_t>(counted, Limit))
          << what;
      // Counts the pairs where the limit really cut the list; the check after the trials needs at
      // least one in each universe.
      many += counted > static_cast<std::uint64_t>(Limit) ? 1 : 0;
      // With up to 5000 courses the full list replaces the limited one, so the checks below see
      // all of them; beyond that they see the two held.
      if (counted <= Walkable) {
        FindShortestCourses(*universe, search, static_cast<SectorNumber>(to), 0, found);
        EXPECT_EQ(static_cast<std::uint64_t>(found.count), counted) << what;
      }
      std::set<std::vector<int>> distinct;
      for (std::int64_t i = 0; i < found.count; ++i) {
        const int* course = CourseSectors(found, i);
        ASSERT_EQ(course[0], from) << what;
        ASSERT_EQ(course[found.length], to) << what;
        for (int k = 0; k < found.length; ++k) {
          ASSERT_TRUE(HasWarp(*universe, static_cast<SectorNumber>(course[k]), course[k + 1]))
              << what;
          // The origin is passed over here, and k stops before the destination, which may be
          // unexplored.
          if (k > 0) {
            ASSERT_FALSE(avoid.avoided[course[k]]) << what;
            ASSERT_NE(universe->sectors[course[k]].warpCount, 0) << what;
          }
        }
        distinct.insert(std::vector<int>(course, course + found.length + 1));
      }
      // A course listed twice would enter the set once and leave it smaller than the count.
      EXPECT_EQ(distinct.size(), static_cast<std::size_t>(found.count)) << what;
    }
    EXPECT_GT(many, 0) << name;
  }
}

}  // namespace
}  // namespace halcyra
