/*
 * Tests map drawing from end to end: universes are drawn, and the output is examined with outside
 * programs (xmllint, rsvg-convert) as well as by searching its text. Expected counts mostly come
 * from choosing the same area again and counting its sectors and warp pairs, so they follow the
 * sample data. Look does the shared work of drawing, parsing, counting and rasterising; the tests
 * compare its Picture with those counts. Further tests cover streaming to a sink, notes with
 * backslashes, and refused options.
 */
#include "maps/draw_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "maps/map_area.h"
#include "maps/map_test_tools.h"

namespace halcyra {
namespace {

using testing::CountInSvg;
using testing::InkedPixels;
using testing::ParseDot;
using testing::RunCommand;
using testing::SampleUniverse;
using testing::SvgGroups;
using testing::TempFile;
using testing::UniverseFromDatabase;
using testing::UniverseFromSectors;

// The pairs of drawn sectors joined by one or more warps, either way.
int WarpPairs(const Universe& universe, const MapArea& area) {
  std::set<std::pair<int, int>> pairs;
  // Runs to MaxSector, so the area must come from a universe that has that many sectors; distance
  // has one entry per sector of its universe.
  for (int a = 1; a <= MaxSector; ++a) {
    if (area.distance[a] == NotDrawn) continue;
    for (int j = 1; j <= universe.sectors[a].warpCount; ++j) {
      const int b = universe.sectors[a].warps[j];
      // Ordering the two numbers makes both directions one entry: 1 -> 2 and 2 -> 1 both insert
      // {1, 2}. A sector that warps to itself counts too, as {5, 5} for sector 5.
      if (area.distance[b] != NotDrawn) pairs.insert({std::min(a, b), std::max(a, b)});
    }
  }
  return static_cast<int>(pairs.size());
}

// Makes the same choice between centre and whole universe as DrawMapTo and must stay in step with
// it, or the expected counts describe another map. The options are not checked here, so pass only
// ones that CheckMapOptions accepts.
std::unique_ptr<MapArea> AreaOf(const Universe& universe, const MapOptions& options) {
  auto area = std::make_unique<MapArea>();
  if (options.around) {
    ChooseAround(universe, static_cast<SectorNumber>(*options.around), options.depth, *area);
  } else {
    ChooseWholeUniverse(universe, *area);
  }
  return area;
}

// The counts start at -1, which no real count equals, so a Picture that was never filled in cannot
// pass for an empty map.
struct Picture {
  int sectorNodes = -1;
  int warpEdges = -1;
  long inkedPixels = 0;
  std::string svg;
};

// Draws the map, checks that the SVG parses as XML, counts its sector nodes
// and warp edges, and renders it to PNG as a viewer would.
Picture Look(const Universe& universe, const MapOptions& options) {
  Picture picture;
  const MapResult map = DrawMap(universe, options);
  // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. After a failure
  // Look therefore carries on, and later checks may fail as a consequence.
  EXPECT_TRUE(map.ok) << map.error;
  EXPECT_EQ(map.error, "");
  picture.svg = map.bytes;
  // The outside programs read files, so the SVG is written out first; the PNG path is derived from
  // the same temporary file.
  TempFile svg("map.svg", map.bytes);
  const testing::CommandResult parse = RunCommand("xmllint --noout '" + svg.path() + "'");
  EXPECT_EQ(parse.exitCode, 0) << parse.output;
  picture.sectorNodes = CountInSvg(svg.path(), SvgGroups("node", "s"));
  picture.warpEdges = CountInSvg(svg.path(), SvgGroups("edge", "w"));
  const std::string png = svg.Sibling("map.png");
  const testing::CommandResult render =
      RunCommand("rsvg-convert -o '" + png + "' '" + svg.path() + "'");
  EXPECT_EQ(render.exitCode, 0) << "rsvg-convert: " << render.output;
  const testing::PixelCount pixels = InkedPixels(png);
  EXPECT_GT(pixels.width, 0);
  EXPECT_GT(pixels.height, 0);
  picture.inkedPixels = pixels.inked;
  return picture;
}

TEST(DrawMap, PicturesOfTheSampleShowEverySectorAndWarpPair) {
  const auto universe = SampleUniverse();
  MapOptions aroundDock;
  // Relies on the sample having a known space dock: a centre of 0 would be refused.
  aroundDock.around = universe->spaceDock;
  aroundDock.marks.deadEnds = true;
  MapOptions whole;
  whole.marks.traffic = true;
  for (const MapOptions& options : {aroundDock, whole}) {
    const auto area = AreaOf(*universe, options);
    const Picture picture = Look(*universe, options);
    EXPECT_EQ(picture.sectorNodes, area->count);
    EXPECT_EQ(picture.warpEdges, WarpPairs(*universe, *area));
    // A drawing, not a blank page: sectors, warps and legend take room.
    EXPECT_GT(picture.inkedPixels, 20 * area->count);
  }
}

// Counts sectors and warps in the DOT text, then changes only the format and expects the same
// numbers in the SVG, so neither format can gain or lose a sector or warp unnoticed.
TEST(DrawMap, DotTextIsTheGraphOfTheSvg) {
  const auto universe = SampleUniverse();
  MapOptions options;
  options.around = 1;
  options.depth = 2;
  options.format = MapFormat::Dot;
  const MapResult dot = DrawMap(*universe, options);
  ASSERT_TRUE(dot.ok) << dot.error;
  const testing::ParsedGraph graph = ParseDot(dot.bytes);
  ASSERT_TRUE(graph.parsed);
  const auto area = AreaOf(*universe, options);
  int sectors = 0;
  // Sector nodes are named s and their number, such as s1; other nodes add 0 to the sum.
  for (const std::string& node : graph.nodes) sectors += node[0] == 's';
  EXPECT_EQ(sectors, area->count);
  int warps = 0;
  for (const auto& edge : graph.edgeList) warps += edge.second[0] == 's';
  EXPECT_EQ(warps, WarpPairs(*universe, *area));

  options.format = MapFormat::Svg;
  const Picture picture = Look(*universe, options);
  EXPECT_EQ(picture.sectorNodes, sectors);
  EXPECT_EQ(picture.warpEdges, warps);
}

TEST(DrawMap, LittleOrNothingToDrawGivesAPictureThatSaysSo) {
  // 5 is explored and alone; 7 warps into unexplored 8; 9 is unexplored and
  // nothing leads to it.
  const auto universe = UniverseFromSectors("5 1 5 -1 0\r\n7 1 8 -1 0\r\n");
  const auto empty = UniverseFromSectors("");
  struct Case {
    const char* name;
    const Universe* universe;
    std::optional<int> around;
    int depth;
    int sectors;
    const char* message;  // nullptr: none
  };
  // The sector counts follow from the two records above. Around 8 at depth 3, sector 7 is reached
  // backwards, giving 2; at depth 0 only 8 is left, and the message speaks of the depth instead. A
  // centre is drawn even in an empty universe, hence 1 there against 0 for the whole map. Sector 7
  // is explored, so its cases expect no message.
  const Case cases[] = {
      {"empty universe", empty.get(), std::nullopt, 3, 0, "holds no explored sector"},
      {"empty universe, around", empty.get(), 1, 3, 1, "no known warp leads to it"},
      {"unexplored, warps lead in", universe.get(), 8, 3, 2, "shows the known warps"},
      {"unexplored, beyond depth 0", universe.get(), 8, 0, 1, "lie beyond the depth"},
      {"unexplored, nothing leads in", universe.get(), 9, 3, 1, "no known warp leads to it"},
      {"depth 0", universe.get(), 7, 0, 1, nullptr},
      {"huge depth", universe.get(), 7, 1 << 30, 2, nullptr},
  };
  for (const Case& c : cases) {
    MapOptions options;
    options.around = c.around;
    options.depth = c.depth;
    // Marks are switched on so that their analyses also run on universes with next to nothing in
    // them.
    options.marks = {true, true, true};
    SCOPED_TRACE(c.name);
    const Picture picture = Look(*c.universe, options);
    EXPECT_EQ(picture.sectorNodes, c.sectors);
    if (c.message) {
      EXPECT_NE(picture.svg.find(c.message), std::string::npos);
    }
    EXPECT_GT(picture.inkedPixels, 0);
  }
}

TEST(DrawMap, BackslashesInNotesReachTheTooltipAndLabelAsTheyAre) {
  // Backslash sequences Graphviz would read as a line break, the sector's
  // name, an escaped backslash; and one at the end of the note.
  const std::string note = R"(a\nb \N c\\d \l \)";
  const auto universe =
      UniverseFromDatabase("::Corvantis Data file::\r\nSpace Dock: 0\r\n1\r\n    1 " + note +
                           "\r\n0\r\nSector data starts here...\r\n1 1 1 -1 1\r\n");
  // Establishes that the reader kept the note unchanged; otherwise a mismatch further down could
  // come from reading rather than drawing.
  ASSERT_EQ(std::string(universe->notes[1].text, universe->notes[1].length), note);
  MapOptions around;
  around.around = 1;
  const MapResult map = DrawMap(*universe, around);
  ASSERT_TRUE(map.ok) << map.error;
  TempFile svg("map.svg", map.bytes);
  // XPath 1.0 does not match a plain element name against a namespaced SVG element, so the query
  // compares local names.
  const std::string node = "//*[local-name()='g'][@id='s1']";
  const testing::CommandResult tooltip =
      RunCommand("xmllint --xpath \"string(" + node +
                 "//*[local-name()='a']/@*[local-name()='title'])\" '" + svg.path() + "'");
  EXPECT_EQ(tooltip.exitCode, 0) << tooltip.output;
  EXPECT_EQ(tooltip.output, "Sector 1: " + note + "\n");  // xmllint ends the line
  // The label writes the note on a line of its own, a text element.
  EXPECT_NE(map.bytes.find(">" + note + "</text>"), std::string::npos) << map.bytes;
}

TEST(DrawMapTo, TheSvgGoesOutInPiecesThatMakeThePictureDrawnWhole) {
  // The whole sample: a picture of several pieces.
  const auto universe = SampleUniverse();
  MapOptions dotOptions;
  dotOptions.format = MapFormat::Dot;
  const MapResult dot = DrawMap(*universe, dotOptions);
  ASSERT_TRUE(dot.ok) << dot.error;
  // The reference picture is rendered in one go from the DOT text of the same default options, and
  // the streamed pieces must join to exactly these bytes. This also needs the graph to be built
  // identically on each call.
  const RenderResult whole = RenderSvg(dot.bytes);
  ASSERT_TRUE(whole.ok) << whole.error;

  std::string joined;
  int pieces = 0;
  const MapResult streamed = DrawMapTo(*universe, MapOptions{}, [&](std::string_view piece) {
    joined += piece;
    ++pieces;
    return true;
  });
  ASSERT_TRUE(streamed.ok) << streamed.error;
  EXPECT_EQ(streamed.bytes, "");
  // With a single piece the comparison below would say nothing about splitting, so the picture has
  // to be large enough for several.
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(joined, whole.bytes);

  // A sink that refuses a piece is given nothing more; the drawing itself
  // went through.
  int offered = 0;
  const MapResult refused = DrawMapTo(*universe, MapOptions{}, [&](std::string_view) {
    ++offered;
    return false;
  });
  EXPECT_TRUE(refused.ok) << refused.error;
  EXPECT_EQ(offered, 1);

  // Refused options reach no sink.
  MapOptions bad;
  bad.around = 0;
  int reached = 0;
  // The comma expression counts the call and still returns true, so a stray piece would show in
  // reached.
  EXPECT_FALSE(DrawMapTo(*universe, bad, [&](std::string_view) { return ++reached, true; }).ok);
  EXPECT_EQ(reached, 0);
}

TEST(DrawMap, OptionsThatCannotBeDrawnGiveAnErrorAndNoBytes) {
  const auto universe = SampleUniverse();
  // A centre too low, a centre too high, and a negative depth around a valid centre.
  for (const auto& [around, depth] : {std::pair{0, 3}, {1001, 3}, {5, -1}}) {
    MapOptions options;
    options.around = around;
    options.depth = depth;
    const MapResult map = DrawMap(*universe, options);
    EXPECT_FALSE(map.ok) << around << " " << depth;
    EXPECT_EQ(map.bytes, "");
    // DrawMap has to pass the checker's message on unaltered, so the test does not repeat its
    // wording.
    EXPECT_EQ(map.error, CheckMapOptions(options));
  }
}

}  // namespace
}  // namespace halcyra
