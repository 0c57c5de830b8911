#include "maps/map_graph.h"

#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "maps/map_style.h"
#include "maps/map_test_tools.h"

namespace halcyra {
namespace {

using testing::NodeAttribute;
using testing::ParsedGraph;
using testing::ParseDot;
using testing::UniverseFromDatabase;

// 1 <-> 2, 2 -> 3, 3 -> 4, 4 <-> 5 (both on a space lane), 5 -> unexplored 9,
// 6 lists 7 twice, 7 -> 6, 8 warps to itself. Sector 2 holds an SSB port and
// fighters, 4 the Star Dock, 6 a note.
constexpr std::string_view Fixture =
    "::Corvantis Data file::\r\nSpace Dock: 4\r\n1\r\n    6 meet here\r\n0\r\n"
    "Sector data starts here...\r\n"
    "1 1 2 -1 0\r\n2 2 1 3 3 4\r\n3 1 4 -1 0\r\n4 1 5 -1 136\r\n5 2 4 9 -1 8\r\n"
    "6 2 7 7 -1 1\r\n7 1 6 -1 0\r\n8 1 8 -1 0\r\n";

struct Map {
  std::unique_ptr<Universe> universe;
  std::unique_ptr<MapArea> area = std::make_unique<MapArea>();
  std::unique_ptr<MapFindings> findings = std::make_unique<MapFindings>();
  std::string dot;
};

Map BuildMap(std::string_view database, int centre, int depth, MapMarks marks = {}) {
  Map map;
  map.universe = UniverseFromDatabase(database);
  if (centre == 0) {
    ChooseWholeUniverse(*map.universe, *map.area);
  } else {
    ChooseAround(*map.universe, static_cast<SectorNumber>(centre), depth, *map.area);
  }
  FindMapMarks(*map.universe, marks, *map.findings);
  map.dot = BuildMapGraph(*map.universe, *map.area, marks, *map.findings);
  return map;
}

using Edge = std::pair<std::string, std::string>;

TEST(BuildMapGraph, DrawsASectorPerNodeAndOneEdgePerWarpPair) {
  const Map map = BuildMap(Fixture, 0, 0);
  const ParsedGraph graph = ParseDot(map.dot);
  ASSERT_TRUE(graph.parsed) << map.dot;
  EXPECT_TRUE(graph.directed);
  EXPECT_EQ(graph.nodes,
            (std::set<std::string>{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"}));
  // Two-way pairs once, from the lower sector, with both heads; 6's two
  // warps to 7 and 7's warp back make one pair.
  const std::multiset<Edge> edges = {{"s1", "s2"}, {"s2", "s3"}, {"s3", "s4"}, {"s4", "s5"},
                                     {"s5", "s9"}, {"s6", "s7"}, {"s8", "s8"}};
  EXPECT_EQ(graph.edgeList, edges);
  EXPECT_EQ(graph.twoWayEdges, (std::set<Edge>{{"s1", "s2"}, {"s4", "s5"}, {"s6", "s7"}}));
  EXPECT_EQ(graph.layout, "neato");
}

TEST(BuildMapGraph, MarksWhatAPlayerLooksFor) {
  const Map map = BuildMap(Fixture, 0, 0);
  struct Case {
    const char* node;
    const char* attribute;
    std::string value;
  };
  const Case cases[] = {
      {"s4", "shape", "doubleoctagon"},  // the Star Dock
      {"s1", "shape", "house"},          // sector 1
      {"s3", "shape", "box"},            // any other sector
      {"s2", "fillcolor", std::string(PortClassColours[3])},
      {"s3", "fillcolor", std::string(NoPortColour)},
      {"s9", "style", "rounded,filled,dashed"},  // unexplored
      {"s3", "style", "rounded,filled"},
      {"s5", "color", std::string(SpaceLaneColour)},
      {"s3", "color", std::string(InkColour)},
      {"s2", "id", "s2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeAttribute(map.dot, c.node, c.attribute), c.value) << c.node << " " << c.attribute;
  }
  const struct {
    const char* node;
    const char* inLabel;
  } labels[] = {
      {"s2", "<B>2</B>"}, {"s2", "SSB"}, {"s2", ">F<"}, {"s4", "Star Dock"}, {"s6", "N"},
  };
  for (const auto& l : labels) {
    EXPECT_NE(NodeAttribute(map.dot, l.node, "label").find(l.inLabel), std::string::npos)
        << l.node << " " << l.inLabel;
  }
  // The note's words stay in the tooltip on the whole map.
  EXPECT_EQ(NodeAttribute(map.dot, "s6", "label").find("meet here"), std::string::npos);
  EXPECT_NE(NodeAttribute(map.dot, "s6", "tooltip").find("meet here"), std::string::npos);
}

TEST(BuildMapGraph, WarpsLeavingTheAreaEndInStubsNamingTheSectorBeyond) {
  // Around 3 at depth 1: 2, 3, 4 drawn; 2 <-> 1 and 4 <-> 5 leave the area.
  const Map map = BuildMap(Fixture, 3, 1);
  const ParsedGraph graph = ParseDot(map.dot);
  ASSERT_TRUE(graph.parsed) << map.dot;
  EXPECT_EQ(graph.nodes, (std::set<std::string>{"s2", "s3", "s4", "x1", "x5"}));
  EXPECT_EQ(graph.edges, (std::set<Edge>{{"s2", "s3"}, {"s3", "s4"}, {"s2", "x1"}, {"s4", "x5"}}));
  EXPECT_EQ(graph.twoWayEdges, (std::set<Edge>{{"s2", "x1"}, {"s4", "x5"}}));
  EXPECT_EQ(NodeAttribute(map.dot, "x1", "label"), "1");
  EXPECT_EQ(NodeAttribute(map.dot, "s3", "peripheries"), "2");  // the centre
  EXPECT_EQ(NodeAttribute(map.dot, "s2", "peripheries"), "");

  // One-way stubs point the way the warp goes: 5 -> 9 out, 3 -> 4 in.
  const Map around4 = BuildMap(Fixture, 5, 0);
  Agraph_t* g = agmemread(around4.dot.c_str());
  ASSERT_NE(g, nullptr);
  std::set<std::pair<std::string, std::string>> dirs;
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
    for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) {
      dirs.insert({agnameof(aghead(e)), agget(e, const_cast<char*>("dir"))});
    }
  }
  agclose(g);
  EXPECT_EQ(dirs,
            (std::set<std::pair<std::string, std::string>>{{"x9", "forward"}, {"x4", "both"}}));
}

TEST(BuildMapGraph, ASectorBeyondTheAreaIsOneStubHoweverManyDrawnSectorsWarpToIt) {
  // Around 1 at depth 1: 2 and 3 drawn, both joined both ways to 4 beyond;
  // 2 joined both ways to 5 beyond, which warps one way into 3.
  const std::string database = std::string(testing::EmptyDatabaseHead) +
                               "1 2 2 3 -1 0\r\n2 3 1 4 5 -1 0\r\n3 2 1 4 -1 0\r\n"
                               "4 2 2 3 -1 0\r\n5 2 2 3 -1 0\r\n";
  const Map map = BuildMap(database, 1, 1);
  const ParsedGraph graph = ParseDot(map.dot);
  ASSERT_TRUE(graph.parsed) << map.dot;
  EXPECT_EQ(graph.nodes, (std::set<std::string>{"s1", "s2", "s3", "x4", "x5"}));
  const std::multiset<Edge> toStubs = {{"s2", "x4"}, {"s3", "x4"}, {"s2", "x5"}, {"s3", "x5"}};
  std::multiset<Edge> stubEdges;
  for (const Edge& edge : graph.edgeList) {
    if (edge.second[0] == 'x') stubEdges.insert(edge);
  }
  EXPECT_EQ(stubEdges, toStubs);
  EXPECT_NE(map.dot.find("s3 -> x5 [id=\"x3_5\", dir=\"back\""), std::string::npos) << map.dot;

  // On a dense universe around one sector, every stub names a different
  // sector, and a drawn sector has one edge to it for all its warps to or
  // from that sector.
  const auto dense = UniverseFromDatabase(std::string(testing::EmptyDatabaseHead) +
                                          testing::RandomSectorLines(17, 1000, 4, 6));
  auto area = std::make_unique<MapArea>();
  ChooseAround(*dense, 500, 2, *area);
  MapFindings none{};
  const ParsedGraph around = ParseDot(BuildMapGraph(*dense, *area, {}, none));
  ASSERT_TRUE(around.parsed);
  std::set<std::pair<int, int>> pairs;
  std::set<int> beyond;
  for (int s = 1; s <= MaxSector; ++s) {
    if (area->distance[s] == NotDrawn) continue;
    const auto reach = [&](int b) {
      if (b >= 1 && b <= MaxSector && area->distance[b] == NotDrawn) {
        pairs.insert({s, b});
        beyond.insert(b);
      }
    };
    const SectorRecord& sector = dense->sectors[s];
    for (int j = 1; j <= sector.warpCount; ++j) reach(sector.warps[j]);
    for (int k = dense->incoming.start[s]; k < dense->incoming.start[s + 1]; ++k) {
      reach(dense->incoming.from[k]);
    }
  }
  int stubs = 0, stubEdgeCount = 0;
  for (const std::string& node : around.nodes) stubs += node[0] == 'x';
  for (const Edge& edge : around.edgeList) stubEdgeCount += edge.second[0] == 'x';
  EXPECT_GT(pairs.size(), beyond.size());  // sectors beyond shared by drawn ones
  EXPECT_EQ(stubs, static_cast<int>(beyond.size()));
  EXPECT_EQ(stubEdgeCount, static_cast<int>(pairs.size()));
}

TEST(BuildMapGraph, NoteTextOfAnyBytesStaysMarkup) {
  // A note with markup characters, a backslash, a quote, a Latin-1 byte and
  // a control character.
  std::string database =
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n1\r\n    1 <b>&amp\"\\ caf\xe9\x01!\r\n0\r\n"
      "Sector data starts here...\r\n1 1 1 -1 1\r\n";
  const Map map = BuildMap(database, 1, 1);
  // Graphviz reads a doubled backslash as one in a label, and a tooltip's
  // backslashes twice.
  const std::string label = NodeAttribute(map.dot, "s1", "label");
  EXPECT_NE(label.find("&lt;b&gt;&amp;amp&quot;\\\\ caf&#233; !"), std::string::npos) << label;
  const std::string tooltip = NodeAttribute(map.dot, "s1", "tooltip");
  EXPECT_NE(tooltip.find("&lt;b&gt;&amp;amp&quot;\\\\\\\\ caf&#233; !"), std::string::npos)
      << tooltip;
}

TEST(BuildMapGraph, DeadEndMarksColourTheTunnelAndItsWarps) {
  // Dead end 10, tunnel 11 to junction 12.
  const std::string database = std::string(testing::EmptyDatabaseHead) +
                               "10 1 11 -1 0\r\n11 2 10 12 -1 0\r\n12 3 11 13 14 -1 0\r\n"
                               "13 1 12 -1 0\r\n14 1 12 -1 0\r\n";
  const Map plain = BuildMap(database, 0, 0);
  const Map marked = BuildMap(database, 0, 0, {.deadEnds = true});
  EXPECT_EQ(NodeAttribute(plain.dot, "s10", "color"), std::string(InkColour));
  for (const char* node : {"s10", "s11", "s13", "s14"}) {
    EXPECT_EQ(NodeAttribute(marked.dot, node, "color"), std::string(TunnelColour)) << node;
  }
  EXPECT_EQ(NodeAttribute(marked.dot, "s12", "color"), std::string(InkColour));
  EXPECT_NE(NodeAttribute(marked.dot, "s10", "label").find("end 2"), std::string::npos);
  // The tunnel's warp 10 <-> 11 is coloured, the way out 11 <-> 12 is not.
  EXPECT_NE(marked.dot.find("s10 -> s11 [id=\"w10_11\", dir=\"both\", color=\"" +
                            std::string(TunnelColour)),
            std::string::npos);
  EXPECT_EQ(marked.dot.find("s11 -> s12 [id=\"w11_12\", dir=\"both\", color=\"" +
                            std::string(TunnelColour)),
            std::string::npos);
}

TEST(BuildMapGraph, BottleMarksNameEveryBottleEndingThere) {
  // Bottles of 1 (from 2) and 2 (from 3 through 4, and from 8) end at 1; 7's
  // one warp leads one way, so its bottle ends at 7 itself; 5 is no end.
  const std::string database =
      std::string(testing::EmptyDatabaseHead) +
      "1 3 2 4 5 -1 0\r\n2 1 1 -1 0\r\n3 1 4 -1 0\r\n4 2 3 1 -1 0\r\n5 3 1 6 8 -1 0\r\n"
      "6 2 5 1 -1 0\r\n7 1 5 -1 0\r\n8 1 5 -1 0\r\n";
  const Map map = BuildMap(database, 0, 0, {.bottlenecks = true});
  const struct {
    const char* node;
    const char* words;  // nullptr: no bottle mark
  } cases[] = {{"s1", ">3 bottles 1-2<"}, {"s7", ">bottle 1<"}, {"s5", nullptr}};
  for (const auto& c : cases) {
    const std::string label = NodeAttribute(map.dot, c.node, "label");
    if (c.words) {
      EXPECT_NE(label.find(c.words), std::string::npos) << c.node << ": " << label;
      EXPECT_EQ(NodeAttribute(map.dot, c.node, "color"), std::string(BottleColour)) << c.node;
    } else {
      EXPECT_EQ(label.find("bottle"), std::string::npos) << c.node << ": " << label;
    }
  }
  const std::string legend = ParseDot(map.dot).graphLabel;
  EXPECT_NE(legend.find("K bottles N-M: K bottles end here, N to M warps long"), std::string::npos)
      << legend;
}

TEST(BuildMapGraph, TheLegendSaysWhenTiesAtTheCutAreShadedToo) {
  // Eleven sectors shade two: on the line the two busiest, on the two arms
  // three, as the arms' first sectors tie for second place.
  const std::string line = testing::LineOfSectors(11), arms = testing::TwoArmsOfSectors();
  const std::string ties = "ties at the cut shaded too";
  const std::string head(testing::EmptyDatabaseHead);
  const std::string distinct =
      ParseDot(BuildMap(head + line, 0, 0, {.traffic = true}).dot).graphLabel;
  EXPECT_NE(distinct.find("shaded: the busiest tenth"), std::string::npos) << distinct;
  EXPECT_EQ(distinct.find(ties), std::string::npos) << distinct;
  const std::string tied = ParseDot(BuildMap(head + arms, 0, 0, {.traffic = true}).dot).graphLabel;
  EXPECT_NE(tied.find("explored sectors by traffic total (port-heavy weights), " + ties),
            std::string::npos)
      << tied;
}

}  // namespace
}  // namespace halcyra
