#include "chart/figures/nearest_sectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

// From 1: 2 and 3 at one warp, 4 and 5 at two, 6 (unexplored) at three; 7
// is reachable from nowhere. Classes: 1 BBB, 2 SBB (no port record), 3 BSB,
// 4 HFS marked as the Star Dock, 5 BSB, 7 BSB. The database names 6 as the
// Star Dock.
constexpr std::string_view Database =
    "::Corvantis Data file::\nSpace Dock: 6\n0\n4\n1 1 1 1\n3 2 2 2\n5 3 3 3\n7 4 4 4\n"
    "Sector data starts here...\n"
    "1 2 3 2 0 0\n2 2 5 1 1 0\n3 1 4 2 0\n4 1 6 8 128\n5 1 6 2 0\n7 1 1 2 0\n";

std::vector<std::string> Nearest(const SectorConditions& conditions) {
  const auto universe = testing::UniverseFromDatabase(Database);
  CourseSearch search;
  SearchCoursesFrom(*universe, 1, nullptr, search);
  NearestSectors nearest;
  FindNearest(search, SectorMatcher(*universe, conditions), nearest);
  std::vector<std::string> found;
  for (int i = 0; i < nearest.count; ++i) {
    found.push_back(std::to_string(nearest.sectors[i]) + "@" + std::to_string(nearest.lengths[i]));
  }
  return found;
}

TEST(NearestSectorsTest, ListsEachKindByLengthThenNumber) {
  struct Case {
    const char* name;
    SectorConditions conditions;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      // 3 and 5 (and 7, out of reach); the tie at one warp goes by number.
      {"a class", {.portClass = 2}, {"3@1", "5@2"}},
      {"the special class", {.portClass = 8}, {"4@2"}},
      {"a class nobody has", {.portClass = 7}, {}},
      // The origin counts; 2 has no port record but its class buys O.
      {"buying one good", {.buys = 2}, {"1@0", "2@1"}},
      {"buying two goods", {.buys = 5}, {"1@0", "3@1", "5@2"}},
      {"selling", {.sells = 2}, {"3@1", "5@2"}},
      {"selling what nobody sells", {.sells = 4}, {}},
      {"unexplored", {.unexplored = true}, {"6@3"}},
      {"the Star Dock by its mark and by the database", {.starDock = true}, {"4@2", "6@3"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Nearest(c.conditions), c.found) << c.name;
}

}  // namespace
}  // namespace halcyra
