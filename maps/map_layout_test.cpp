/*
 * Checks the layout choice with a table of node counts at and just past both size limits, asking
 * once per use and comparing the answers.
 */
#include "maps/map_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "universe/universe.h"

namespace halcyra {
namespace {

TEST(ChooseMapLayout, EachSizeGetsItsEngineAndPicturesTheFastLayoutAbove2000) {
  struct Case {
    int nodes;
    const char* engine;
    bool fast;  // the quadtree and overlap rounds of the large layout
  };
  // 400 and 2000 are the last counts of their ranges, so 401 and 2001 catch a limit that moves by
  // one.
  const Case cases[] = {
      {1, "neato", false},  {LargestNeatoMap, "neato", false},
      {401, "sfdp", false}, {LargestExactLayout, "sfdp", false},
      {2001, "sfdp", true}, {LargestSectorCount, "sfdp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nodes);
    const MapLayout picture = ChooseMapLayout(c.nodes, LayoutUse::Picture);
    EXPECT_EQ(picture.engine, c.engine);
    EXPECT_EQ(picture.attributes.find("quadtree=fast") != std::string::npos, c.fast);
    // The digit matters: "overlap=prism" alone is found in both sfdp settings.
    EXPECT_EQ(picture.attributes.find("overlap=prism3") != std::string::npos, c.fast);
    // The web map's positions are those of the picture.
    const MapLayout positions = ChooseMapLayout(c.nodes, LayoutUse::PositionsOnly);
    EXPECT_EQ(positions.engine, picture.engine);
    EXPECT_EQ(positions.attributes, picture.attributes);
  }
}

}  // namespace
}  // namespace halcyra
