/*
 * Checks the course search against small universes with courses worked out by hand, a layered
 * universe whose counts are powers of six, and generated universes measured by slower, plainer
 * methods. A test fills a CourseSearch first and then reads its lengths and counts, or the course
 * itself through CourseTo. The backward search is held against forward searches from each possible
 * start.
 */
#include "chart/figures/course_search.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

using testing::UniverseFromSectors;

// A shortest course visits no sector twice, so MaxSector + 1 entries hold one in a universe of up
// to MaxSector sectors. When no course is known the count is 0 and the vector comes back empty,
// which the cases below use as their sign for no course.
std::vector<int> Course(const CourseSearch& search, SectorNumber to) {
  SectorNumber sectors[MaxSector + 1];
  const int count = CourseTo(search, to, sectors);
  return std::vector<int>(sectors, sectors + count);
}

AvoidSet Avoiding(std::initializer_list<int> sectors) {
  AvoidSet avoid{};
  for (const int s : sectors) avoid.avoided[s] = true;
  return avoid;
}

// A line of a universe gives a sector, its number of warps and then the destinations: "1 2 2 4 -1
// 0" begins sector 1 with two warps, to 2 and 4.
TEST(CourseSearchTest, SmallUniversesWithKnownCourses) {
  struct Case {
    const char* name;
    const char* sectors;
    int from;
    int to;
    std::initializer_list<int> avoid;
    std::vector<int> course;  // empty: no course
    std::uint64_t courses;
  };
  // 1 -> 2 -> 3 directly, or 1 -> 4 -> 5 -> 3 around 2.
  const char* aroundTwo = "1 2 2 4 -1 0\n2 1 3 -1 0\n3 1 1 -1 0\n4 1 5 -1 0\n5 1 3 -1 0\n";
  // 1 -> 2 -> 3 -> 1 in one direction only, and 2 -> 1 does not exist.
  const char* oneWayRing = "1 1 2 -1 0\n2 1 3 -1 0\n3 1 1 -1 0\n";
  // Of equal courses the one found first is expected, which follows the order of the warp slots:
  // 1, 2, 4 rather than 1, 3, 4. The count still includes both, and a warp listed twice must not
  // raise it to 3.
  const Case cases[] = {
      {"direct", aroundTwo, 1, 3, {}, {1, 2, 3}, 1},
      {"around an avoided sector", aroundTwo, 1, 3, {2}, {1, 4, 5, 3}, 1},
      {"avoiding every way", aroundTwo, 1, 3, {2, 5}, {}, 0},
      {"two equal shortest courses",
       "1 2 2 3 -1 0\n2 1 4 -1 0\n3 1 4 -1 0\n4 1 1 -1 0\n",
       1,
       4,
       {},
       {1, 2, 4},
       2},
      {"ending at an unexplored sector", "1 1 2 -1 0\n2 2 9 1 -1 0\n", 1, 9, {}, {1, 2, 9}, 1},
      {"never through an unexplored sector",
       "1 1 9 -1 0\n9 0 -1 0\n10 1 1 -1 0\n",
       1,
       10,
       {},
       {},
       0},
      {"along the one-way warp", oneWayRing, 1, 3, {}, {1, 2, 3}, 1},
      {"the long way against the one-way warp", oneWayRing, 2, 1, {}, {2, 3, 1}, 1},
      {"none at all", "1 1 2 -1 0\n2 1 1 -1 0\n3 1 4 -1 0\n4 1 3 -1 0\n", 1, 4, {}, {}, 0},
      {"a warp listed twice is one way",
       "1 3 2 2 3 -1 0\n2 1 4 -1 0\n3 1 4 -1 0\n",
       1,
       4,
       {},
       {1, 2, 4},
       2},
      {"a refused warp is no warp", "1 2 0 2 -1 0\n2 1 1 -1 0\n", 1, 2, {}, {1, 2}, 1},
      {"from a sector to itself", aroundTwo, 4, 4, {}, {4}, 1},
      {"the origin in the avoid set", aroundTwo, 1, 3, {1}, {1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    const auto universe = UniverseFromSectors(c.sectors);
    CourseSearch search;
    const AvoidSet avoid = Avoiding(c.avoid);
    SearchCoursesFrom(*universe, static_cast<SectorNumber>(c.from), &avoid, search);
    EXPECT_EQ(Course(search, static_cast<SectorNumber>(c.to)), c.course) << c.name;
    // A course of k sectors has k - 1 warps. Both branches take the unsigned type of size(), so
    // NoCourse turns into its largest value, and a length of -1 converts to the same value when
    // compared.
    EXPECT_EQ(search.length[c.to], c.course.empty() ? NoCourse : c.course.size() - 1) << c.name;
    EXPECT_EQ(search.courses[c.to], c.courses) << c.name;
  }
}

// Sector 1 leads to a first layer of six sectors; every sector of a layer
// leads to all six of the next. A sector of layer k can be reached by 6^(k-1)
// shortest courses, which passes the 64-bit range at layer 26.
TEST(CourseSearchTest, CountsShortestCoursesExactlyAndSaturates) {
  // Four layers beyond the first saturated one show that a count at ManyCourses stays there when
  // more courses are added to it.
  constexpr int Layers = 30;
  const std::string lines = testing::LayeredSectorLines(Layers);
  const auto universe = UniverseFromSectors(lines);
  CourseSearch search;
  SearchCoursesFrom(*universe, 1, nullptr, search);
  std::uint64_t expected = 1;
  // Layer 25 has 6^24 courses, the last of these powers that fits in 64 bits. The multiplication
  // after its check wraps around, but expected is not read again.
  for (int layer = 1; layer <= 25; ++layer) {
    // Layer k takes up six sectors from 2 + (k - 1) * 6 on, so layer 1 is 2 to 7 and layer 2 is 8
    // to 13. This picks the last sector of the layer; the loop for saturated layers picks the
    // first.
    const int sector = 2 + (layer - 1) * 6 + 5;
    EXPECT_EQ(search.length[sector], layer);
    EXPECT_EQ(search.courses[sector], expected) << "layer " << layer;
    expected *= 6;
  }
  for (int layer = 26; layer <= Layers; ++layer) {
    EXPECT_EQ(search.courses[2 + (layer - 1) * 6], ManyCourses) << "layer " << layer;
  }
}

// Counts every shortest course by walking all courses of that length.
std::uint64_t PlainCourseCount(const std::vector<std::set<int>>& warps, int from, int to,
                               int length) {
  // With no warps left, a walk counts only if it stands on `to`. Walks may revisit sectors, but at
  // the shortest length none that does so can arrive, so what is counted is exactly the shortest
  // courses. The sets hold a destination once, however often a sector lists it.
  if (length == 0) return from == to ? 1 : 0;
  std::uint64_t count = 0;
  for (const int next : warps[from]) count += PlainCourseCount(warps, next, to, length - 1);
  return count;
}

// Checks one found course step by step: it follows warps, passes only
// explored sectors that are not avoided, and is as short as a plain search.
void ExpectSoundCourse(const Universe& universe, const CourseSearch& search, int from, int to,
                       int plainDistance, const std::set<int>& avoided, const std::string& what) {
  ASSERT_EQ(search.length[to], plainDistance == -1 ? NoCourse : plainDistance) << what;
  if (plainDistance == -1) return;
  const std::vector<int> course = Course(search, static_cast<SectorNumber>(to));
  // Must stop here on a mismatch, since front() and back() below need a course that is not empty.
  ASSERT_EQ(course.size(), static_cast<std::size_t>(plainDistance + 1)) << what;
  EXPECT_EQ(course.front(), from) << what;
  EXPECT_EQ(course.back(), to) << what;
  for (std::size_t i = 0; i + 1 < course.size(); ++i) {
    EXPECT_TRUE(HasWarp(universe, static_cast<SectorNumber>(course[i]), course[i + 1])) << what;
    // The origin, at index 0, is exempt from the avoid set. The last sector never comes up as
    // course[i] in this loop, because a course may end at an unexplored sector.
    if (i > 0) {
      EXPECT_FALSE(avoided.count(course[i])) << what;
      EXPECT_NE(universe.sectors[course[i]].warpCount, 0) << what;
    }
  }
}

TEST(CourseSearchTest, AgreesWithAPlainSearchOnGeneratedUniverses) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    const auto universe = testing::UniverseFromDatabase(testing::GeneratedDatabase(seed));
    const auto warps = testing::PlainWarps(*universe);
    // A fixed seed makes the same starts and avoided sectors come up on each run, so a failure can
    // be repeated.
    std::mt19937 random(seed);
    // Shared by all trials of a seed, so anything a search failed to reset would show in the next
    // one.
    CourseSearch search;
    for (int trial = 0; trial < 60; ++trial) {
      const int from = 1 + static_cast<int>(random() % MaxSector);
      std::set<int> avoided;
      AvoidSet avoid{};
      // Odd trials avoid up to 40 sectors, fewer when a draw repeats or hits the start; even
      // trials pass an avoid set with nothing in it.
      if (trial % 2) {
        for (int k = 0; k < 40; ++k) {
          const int s = 1 + static_cast<int>(random() % MaxSector);
          if (s == from) continue;
          avoided.insert(s);
          avoid.avoided[s] = true;
        }
      }
      SearchCoursesFrom(*universe, static_cast<SectorNumber>(from), &avoid, search);
      const std::vector<int> plain = testing::PlainDistances(warps, from, avoided);
      for (int to = 1; to <= MaxSector; ++to) {
        // A course may end in an avoided sector only when asked for it; the
        // plain search never enters one.
        if (avoided.count(to)) continue;
        ExpectSoundCourse(*universe, search, from, to, plain[to], avoided,
                          "seed " + std::to_string(seed) + " from " + std::to_string(from) +
                              " to " + std::to_string(to));
      }
    }
  }
}

// Small universes, where every shortest course can be walked one by one.
TEST(CourseSearchTest, CountsAgreeWithWalkingEveryCourse) {
  for (unsigned seed = 10; seed < 20; ++seed) {
    const auto universe = testing::UniverseFromDatabase(testing::GeneratedDatabase(seed, 25));
    const auto warps = testing::PlainWarps(*universe);
    CourseSearch search;
    for (int from = 1; from <= 25; ++from) {
      SearchCoursesFrom(*universe, static_cast<SectorNumber>(from), nullptr, search);
      for (int to = 1; to <= 25; ++to) {
        // NoCourse is -1, and PlainCourseCount counting down from there would miss its stop at 0.
        if (search.length[to] == NoCourse) continue;
        EXPECT_EQ(search.courses[to], PlainCourseCount(warps, from, to, search.length[to]))
            << "seed " << seed << " from " << from << " to " << to;
      }
    }
  }
}

TEST(CourseSearchTest, BackwardLengthsAreTheForwardLengthsToTheDestination) {
  const auto universe = testing::UniverseFromDatabase(testing::GeneratedDatabase(4));
  CourseSearch backward;
  CourseSearch forward;
  // One backward search gives the lengths from all starts at once, while the forward side needs a
  // search for each start. No avoid set is used, as SearchCoursesTo takes none.
  for (const SectorNumber destination : {1, 500, 999}) {
    SearchCoursesTo(*universe, destination, backward);
    for (int from = 1; from <= MaxSector; ++from) {
      SearchCoursesFrom(*universe, static_cast<SectorNumber>(from), nullptr, forward);
      ASSERT_EQ(backward.length[from], forward.length[destination])
          << "from " << from << " to " << destination;
    }
  }
}

}  // namespace
}  // namespace halcyra
