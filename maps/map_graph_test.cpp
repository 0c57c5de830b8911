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

// The value of attribute name of node (or of the edge tail -> head), read
// back by Graphviz's parser.
std::string NodeAttribute(const std::string& dot, const std::string& node, const char* name) {
  Agraph_t* graph = agmemread(dot.c_str());
  if (!graph) return "(no graph)";
  std::string value = "(no node)";
  if (Agnode_t* n = agnode(graph, const_cast<char*>(node.c_str()), 0)) {
    const char* text = agget(n, const_cast<char*>(name));
    value = text ? text : "(undeclared)";
  }
  agclose(graph);
  return value;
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
  EXPECT_EQ(graph.nodes, (std::set<std::string>{"s2", "s3", "s4", "x2_1", "x4_5"}));
  EXPECT_EQ(graph.edges,
            (std::set<Edge>{{"s2", "s3"}, {"s3", "s4"}, {"s2", "x2_1"}, {"s4", "x4_5"}}));
  EXPECT_EQ(graph.twoWayEdges, (std::set<Edge>{{"s2", "x2_1"}, {"s4", "x4_5"}}));
  EXPECT_EQ(NodeAttribute(map.dot, "x2_1", "label"), "1");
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
            (std::set<std::pair<std::string, std::string>>{{"x5_9", "forward"}, {"x5_4", "both"}}));
}

TEST(BuildMapGraph, NoteTextOfAnyBytesStaysMarkup) {
  // A note with markup characters, a backslash, a quote, a Latin-1 byte and
  // a control character.
  std::string database =
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n1\r\n    1 <b>&amp\"\\ caf\xe9\x01!\r\n0\r\n"
      "Sector data starts here...\r\n1 1 1 -1 1\r\n";
  const Map map = BuildMap(database, 1, 1);
  const std::string label = NodeAttribute(map.dot, "s1", "label");
  EXPECT_NE(label.find("&lt;b&gt;&amp;amp&quot;&#92; caf&#233; !"), std::string::npos) << label;
  const std::string tooltip = NodeAttribute(map.dot, "s1", "tooltip");
  EXPECT_NE(tooltip.find("&lt;b&gt;&amp;amp&quot;&#92; caf&#233; !"), std::string::npos) << tooltip;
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

}  // namespace
}  // namespace halcyra
