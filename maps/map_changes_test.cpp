/*
 * Checks that a map marks what changed between two small universes. The fixture compares them and
 * builds the DOT text of the later one with those changes, so that tests can read both the raw
 * changes and the text. One test checks the changes themselves, one the nodes, edges and legend
 * drawn from them, and one builds a map without changes to see that no mark appears.
 */
#include "maps/map_changes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "maps/map_area.h"
#include "maps/map_findings.h"
#include "maps/map_graph.h"
#include "maps/map_style.h"
#include "maps/map_test_tools.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

// The line of the DOT text that declares id, or an empty text.
std::string LineWithId(const std::string& dot, const std::string& id) {
  // The bracket and both quotes pin the match to a whole id that opens an attribute list, so w1_3
  // finds neither gonew1_3 nor w1_30.
  const std::size_t at = dot.find("[id=\"" + id + "\"");
  if (at == std::string::npos) return {};
  // On the first line rfind gives npos, and npos + 1 wraps round to 0, the start of the text.
  const std::size_t start = dot.rfind('\n', at) + 1;
  return dot.substr(start, dot.find('\n', at) - start);
}

// Before: 1 <-> 2, 2 -> 3 with 3 unexplored. After: 3 explored, 1 <-> 3,
// 2 <-> 3, and 1 and 2 no longer joined.
class MapChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FindMapChanges(*before_, *after_, changes_);
    ChooseWholeUniverse(*after_, area_);
    FindMapMarks(*after_, MapMarks{}, findings_);
    dot_ = BuildMapGraph(*after_, area_, MapMarks{}, findings_, LayoutUse::Picture, &changes_);
  }

  std::unique_ptr<Universe> before_ = testing::UniverseFromSectors("1 1 2 -1 0\n2 2 1 3 -1 0\n");
  std::unique_ptr<Universe> after_ =
      testing::UniverseFromSectors("1 1 3 -1 0\n2 1 3 -1 0\n3 2 1 2 -1 0\n");
  MapChanges changes_;
  MapArea area_;
  MapFindings findings_;
  std::string dot_;
};

TEST_F(MapChangesTest, FindsNewSectorsNewWarpsAndWarpsGone) {
  EXPECT_EQ(changes_.newlyExploredCount, 1);
  EXPECT_TRUE(changes_.newlyExplored[3]);
  EXPECT_FALSE(changes_.newlyExplored[1]);
  EXPECT_EQ(changes_.newWarps, 3);  // 1 -> 3, 3 -> 1, 3 -> 2
  // 1 -> 2 and 2 -> 1 are both gone but make one two-way entry. ASSERT ends the test here if there
  // is no entry to index below.
  ASSERT_EQ(changes_.gone.size(), 1u);
  EXPECT_EQ(changes_.gone[0].from, 1);
  EXPECT_EQ(changes_.gone[0].to, 2);
  EXPECT_TRUE(changes_.gone[0].twoWay);
  EXPECT_TRUE(IsNewWarp(changes_, 3, 2));
  // 2 -> 3 was known before, even though 3 itself was unexplored.
  EXPECT_FALSE(IsNewWarp(changes_, 2, 3));
}

TEST_F(MapChangesTest, RingsNewSectorsBoldensNewWarpsAndDashesTheGone) {
  const std::string change(ChangeColour);
  EXPECT_EQ(testing::NodeAttribute(dot_, "s3", "peripheries"), "2");
  EXPECT_EQ(testing::NodeAttribute(dot_, "s3", "color"), change);
  EXPECT_NE(testing::NodeAttribute(dot_, "s1", "color"), change);
  // The pair 2 <-> 3 is new because 3 -> 2 is.
  for (const char* id : {"w1_3", "w2_3"}) {
    const std::string line = LineWithId(dot_, id);
    EXPECT_NE(line.find("penwidth=\"4\""), std::string::npos) << line;
    EXPECT_NE(line.find(change), std::string::npos) << line;
  }
  const std::string gone = LineWithId(dot_, "gonew1_2");
  EXPECT_NE(gone.find("style=\"dashed\""), std::string::npos) << gone;
  EXPECT_NE(gone.find("dir=\"both\""), std::string::npos) << gone;
  const testing::ParsedGraph graph = testing::ParseDot(dot_);
  ASSERT_TRUE(graph.parsed);
  EXPECT_NE(graph.graphLabel.find("newly explored (1)"), std::string::npos);
  // The legend counts warps by direction, so it says 3 although only two edges are drawn bold.
  EXPECT_NE(graph.graphLabel.find("a new warp (3)"), std::string::npos);
  EXPECT_NE(graph.graphLabel.find("a warp no longer known (1)"), std::string::npos);
}

TEST_F(MapChangesTest, WithoutAnEarlierUniverseNothingIsMarked) {
  const std::string plain = BuildMapGraph(*after_, area_, MapMarks{}, findings_);
  EXPECT_EQ(plain.find(ChangeColour), std::string::npos);
  EXPECT_EQ(plain.find("gone"), std::string::npos);
  EXPECT_EQ(plain.find("changes since"), std::string::npos);
}

}  // namespace
}  // namespace halcyra
