#include "maps/map_area.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::UniverseFromSectors;

// A chain 1 <-> 2 -> 3 -> 4 <-> 5, with 6 warping one way into 1, 7 into 6,
// and 5 warping to unexplored 9. 8 is explored and joined to nothing else;
// 20 is unexplored and nothing leads to it.
constexpr std::string_view Chain =
    "1 1 2 -1 0\r\n2 2 1 3 -1 0\r\n3 1 4 -1 0\r\n4 1 5 -1 0\r\n5 2 4 9 -1 0\r\n"
    "6 1 1 -1 0\r\n7 1 6 -1 0\r\n8 1 8 -1 0\r\n";

std::set<int> Drawn(const MapArea& area) {
  std::set<int> sectors;
  for (int s = 0; s <= MaxSector; ++s) {
    if (area.distance[s] != NotDrawn) sectors.insert(s);
  }
  return sectors;
}

TEST(ChooseAround, FollowsWarpsBothWaysUpToTheDepth) {
  const auto universe = UniverseFromSectors(Chain);
  struct Case {
    int centre, depth;
    std::set<int> drawn;
  };
  const Case cases[] = {
      {1, 0, {1}},
      // 6 warps into 1: reached backwards; 7 only at depth 2.
      {1, 1, {1, 2, 6}},
      {1, 2, {1, 2, 3, 6, 7}},
      {3, 1, {2, 3, 4}},
      // Every sector joined to 1 either way; 8 and 20 never.
      {1, 1000, {1, 2, 3, 4, 5, 6, 7, 9}},
      {1, 1 << 30, {1, 2, 3, 4, 5, 6, 7, 9}},
      // An unexplored centre reaches backwards only.
      {9, 1, {5, 9}},
      {9, 2, {4, 5, 9}},
      {20, 5, {20}},
      {8, 3, {8}},
  };
  auto area = std::make_unique<MapArea>();
  for (const Case& c : cases) {
    ChooseAround(*universe, static_cast<SectorNumber>(c.centre), c.depth, *area);
    EXPECT_EQ(Drawn(*area), c.drawn) << c.centre << " depth " << c.depth;
    EXPECT_EQ(area->count, static_cast<int>(c.drawn.size())) << c.centre << " " << c.depth;
    EXPECT_EQ(area->centre, c.centre);
    EXPECT_EQ(area->distance[c.centre], 0);
  }
  ChooseAround(*universe, 1, 9, *area);
  // Distances count warps either way: 7 -> 6 -> 1, 1 -> 2 -> 3 -> 4 -> 5 -> 9.
  EXPECT_EQ(area->distance[7], 2);
  EXPECT_EQ(area->distance[5], 4);
  EXPECT_EQ(area->distance[9], 5);
}

TEST(ChooseWholeUniverse, DrawsTheExploredSectorsAndWhereTheirWarpsLead) {
  const auto universe = UniverseFromSectors(Chain);
  auto area = std::make_unique<MapArea>();
  ChooseWholeUniverse(*universe, *area);
  EXPECT_EQ(Drawn(*area), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(area->count, 9);
  EXPECT_EQ(area->centre, 0);

  const auto empty = UniverseFromSectors("");
  ChooseWholeUniverse(*empty, *area);
  EXPECT_EQ(area->count, 0);
  EXPECT_TRUE(Drawn(*area).empty());
}

}  // namespace
}  // namespace halcyra
