// The bubbles mark of a map: each outermost bubble's sectors shaded and its
// gate ringed, and the legend line that explains them.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "maps/map_area.h"
#include "maps/map_findings.h"
#include "maps/map_graph.h"
#include "maps/map_legend.h"
#include "maps/map_style.h"
#include "maps/map_test_tools.h"
#include "routes/bubbles_fixture.h"

namespace halcyra {
namespace {

using testing::NodeAttribute;

TEST(MapBubbles, ShadesEachBubbleAndRingsItsGate) {
  MapMarks marks;
  std::string error;
  ASSERT_TRUE(ParseMapMarks("deadends,bubbles", marks, error)) << error;
  EXPECT_TRUE(marks.bubbles);
  // The core 1-2-3-4; behind 4 the bubble 10, 11, 12; 20 alone behind 3 is
  // a bubble of one sector, too small to mark.
  const auto universe = testing::LinkUniverse("1-2 2-4 4-3 3-1 4-10 10-11 10-12 3-20 12@2");
  auto area = std::make_unique<MapArea>();
  ChooseWholeUniverse(*universe, *area);
  auto findings = std::make_unique<MapFindings>();
  FindMapMarks(*universe, marks, *findings);
  const std::string dot = BuildMapGraph(*universe, *area, marks, *findings);
  for (const char* inside : {"s10", "s11", "s12"}) {
    EXPECT_EQ(NodeAttribute(dot, inside, "fillcolor"), BubbleColour) << inside;
  }
  EXPECT_EQ(NodeAttribute(dot, "s4", "color"), GateColour);
  EXPECT_EQ(NodeAttribute(dot, "s4", "peripheries"), "2");
  for (const char* outside : {"s1", "s3", "s20"}) {
    EXPECT_EQ(NodeAttribute(dot, outside, "fillcolor"), NoPortColour) << outside;
    EXPECT_NE(NodeAttribute(dot, outside, "color"), GateColour) << outside;
  }
  EXPECT_NE(MapLegend(*universe, *area, marks, *findings).find("the gate of a bubble"),
            std::string::npos);
  // Without the mark nothing is shaded.
  const MapMarks none;
  FindMapMarks(*universe, none, *findings);
  EXPECT_EQ(NodeAttribute(BuildMapGraph(*universe, *area, none, *findings), "s10", "fillcolor"),
            NoPortColour);
}

}  // namespace
}  // namespace halcyra
