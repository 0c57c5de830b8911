/*
 * Checks the legend's title: its wording for each kind of area, singular and plural, and its
 * counts of drawn and explored sectors. Each case chooses its area first, as the title reads the
 * centre, depth and count from there; the findings stay at zero because no mark is set.
 */
#include "maps/map_legend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::UniverseFromSectors;

TEST(MapLegend, TheTitleCountsTheSectorsDrawnInTheRightNumber) {
  // 7 warps into unexplored 8; 5 is explored and alone.
  const auto universe = UniverseFromSectors("5 1 5 -1 0\r\n7 1 8 -1 0\r\n");
  const auto empty = UniverseFromSectors("");
  struct Case {
    const Universe* universe;
    SectorNumber around;  // 0: the whole universe
    int depth;
    const char* title;
  };
  // Around 8 at depth 1, sector 7 is drawn because it warps in, which gives 2 sectors; 8 has no
  // warps of its own, so 1 is explored. Zero takes the plural, for warps and sectors alike.
  const Case cases[] = {
      {empty.get(), 0, 0, "<B>The explored universe</B>: 0 sectors, 0 explored"},
      {universe.get(), 7, 0, "<B>Sectors within 0 warps of sector 7</B>: 1 sector, 1 explored"},
      {universe.get(), 8, 1, "<B>Sectors within 1 warp of sector 8</B>: 2 sectors, 1 explored"},
      {universe.get(), 0, 0, "<B>The explored universe</B>: 3 sectors, 2 explored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto area = std::make_unique<MapArea>();
    if (c.around != 0) {
      ChooseAround(*c.universe, c.around, c.depth, *area);
    } else {
      ChooseWholeUniverse(*c.universe, *area);
    }
    const auto findings = std::make_unique<MapFindings>();
    EXPECT_NE(MapLegend(*c.universe, *area, MapMarks{}, *findings).find(c.title), std::string::npos)
        << MapLegend(*c.universe, *area, MapMarks{}, *findings);
  }
}

}  // namespace
}  // namespace halcyra
