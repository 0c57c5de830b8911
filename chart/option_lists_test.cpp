// The comma lists of the options: every list read once, in order, repeats
// dropped, an empty list none, and the item at fault named.
#include "chart/option_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halcyra {
namespace {

// Each list that can be read is paired with the exact vector it must give, so both order and
// repeats are checked: "5,5,1,5" has to come out as {1, 5}, and the leading zeros of "007" as
// plain 7.
TEST(ParseSectorList, ReadsSectorsAscendingWithoutRepeats) {
  struct Case {
    const char* list;
    std::vector<SectorNumber> sectors;
  };
  const Case cases[] = {
      {"", {}},
      {"7", {7}},
      {"250,3,17", {3, 17, 250}},
      {"5,5,1,5", {1, 5}},
      {"1000,1", {1, 1000}},
      {"007", {7}},
  };
  for (const Case& c : cases) {
    // The vector starts with a 99 that is in no list, so a parse that added to the old contents
    // instead of replacing them would fail, even for the empty list.
    std::vector<SectorNumber> sectors = {99};
    std::string reason;
    ASSERT_TRUE(ParseSectorList(c.list, MaxSector, sectors, reason)) << c.list << ": " << reason;
    EXPECT_EQ(sectors, c.sectors) << c.list;
  }
}

TEST(ParseSectorList, NamesTheItemAtFaultAndKeepsWhatItHad) {
  struct Case {
    const char* list;
    const char* reason;
  };
  // A comma has an item on either side, so "3," ends in an empty item and is refused, while "" has
  // no items at all. Blanks are not trimmed: in "4, 5" the item at fault is ' 5'.
  const Case cases[] = {
      {",", "'' is not a sector number (1 to 1000)"},
      {"3,,4", "'' is not a sector number (1 to 1000)"},
      {"3,", "'' is not a sector number (1 to 1000)"},
      {"3,0", "'0' is not a sector number (1 to 1000)"},
      {"1001", "'1001' is not a sector number (1 to 1000)"},
      {"4, 5", "' 5' is not a sector number (1 to 1000)"},
      {"-2", "'-2' is not a sector number (1 to 1000)"},
  };
  for (const Case& c : cases) {
    std::vector<SectorNumber> sectors = {99};
    std::string reason;
    EXPECT_FALSE(ParseSectorList(c.list, MaxSector, sectors, reason)) << c.list;
    EXPECT_EQ(reason, c.reason) << c.list;
    // The old 99 must survive even when good items came before the bad one, as the 3 in "3,0".
    EXPECT_EQ(sectors, std::vector<SectorNumber>{99}) << c.list;
  }
}

TEST(ParseMarkList, AnEmptyListMarksNothingAndAnEmptyNameIsRefused) {
  MapMarks marks;
  std::string reason;
  ASSERT_TRUE(ParseMarkList("traffic,deadends", marks, reason)) << reason;
  EXPECT_TRUE(marks.traffic && marks.deadEnds && !marks.bottlenecks);
  // The same marks still hold traffic and deadEnds here, so this shows that an empty list clears
  // what an earlier one set.
  ASSERT_TRUE(ParseMarkList("", marks, reason)) << reason;
  EXPECT_FALSE(marks.traffic || marks.deadEnds || marks.bottlenecks);

  // Only traffic is set before the two refused lists. Both name deadends before their fault, so a
  // parse that wrote marks as it went would be caught by the last check.
  marks.traffic = true;
  EXPECT_FALSE(ParseMarkList("deadends,,traffic", marks, reason));
  EXPECT_EQ(reason,
            "empty name in the mark list \"deadends,,traffic\" (deadends, bottlenecks, traffic, "
            "bubbles)");
  EXPECT_FALSE(ParseMarkList("deadends,roads", marks, reason));
  EXPECT_EQ(reason, "unknown mark \"roads\" (deadends, bottlenecks, traffic, bubbles)");
  EXPECT_TRUE(marks.traffic && !marks.deadEnds);
}

}  // namespace
}  // namespace halcyra
