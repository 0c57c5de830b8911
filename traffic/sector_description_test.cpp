#include "traffic/sector_description.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

TEST(CenteredNumberTest, PutsTheOddBlankAtTheEndAndNeverCuts) {
  struct Case {
    long long value;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {0, 3, " 0 "},         {5, 3, " 5 "},     {42, 3, " 42"},     {123, 3, "123"},
      {1000, 3, "1000"},     {5, 2, "5 "},      {12, 2, "12"},      {0, 5, "  0  "},
      {42, 5, "  42 "},      {123, 5, " 123 "}, {1234, 5, " 1234"}, {-1234, 5, "-1234"},
      {-5, 3, " -5"},        {45, 3, " 45"},    {100, 3, "100"},    {3, 1, "3"},
      {-32768, 5, "-32768"}, {7, 0, "7"},       {7, -4, "7"},       {40000, 2, "40000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf(CenteredNumber(c.value, c.width)), c.expected) << c.value << " in " << c.width;
  }
}

TEST(CenteredNumberTest, WidthBeyondTheLongestTextIsCutThere) {
  const LineText text = CenteredNumber(5, 1000);
  EXPECT_EQ(text.length, MaxTextLength);
  EXPECT_EQ(TextOf(text).find('5'), 127u);  // 127 blanks in front, 127 behind
}

// A sector of each kind the line describes: 5 (a BSB port on a space lane), 117 (the
// HFS Star Dock with a note), 1000 (a dead end whose tunnel runs through 990
// and 991 to the junction 992), 42 (an SSB class with no port record), 9
// (unexplored).
constexpr std::string_view SectorsOfEveryKind =
    "::Corvantis Data file::\r\n"
    "Space Dock: 117\r\n"
    "1\r\n"
    "  117 buy here\r\n"
    "1\r\n"
    "5 1234 0 56 100 0 45\r\n"
    "Sector data starts here...\r\n"
    "5 3 6 7 8 2 8\r\n"
    "117 2 118 119 8 129\r\n"
    "1000 1 990 -1 4\r\n"
    "990 2 1000 991 -1 0\r\n"
    "991 2 990 992 -1 0\r\n"
    "992 3 1 2 3 -1 0\r\n"
    "42 2 43 44 3 0\r\n";

TEST(SectorDescriptionTest, BuildsTheLineOfEachKindOfSector) {
  const auto universe = testing::UniverseFromDatabase(SectorsOfEveryKind);
  struct Case {
    SectorNumber sector;
    long long figure;
    const char* expected;
  };
  const Case cases[] = {
      {5, 3, "Sctr: 5  prb:3  port BSB F: 1234 100% O:  0    0 % E:  56   45% space lane"},
      {117, 12, "Sctr:117 prb:12 port HFS Star Dock buy here"},
      {1000, 125, "Sctr:1000 prb:125 has fighters dead end (3)"},
      {42, 0, "Sctr: 42 prb:0  port SSB Port data not found!"},
      {9, -1, "Sctr: 9  Unexplored sector"},
      // A figure beyond the 16-bit range is shown whole.
      {42, 40000, "Sctr: 42 prb:40000 port SSB Port data not found!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf(SectorDescription(*universe, c.sector, " prb:", c.figure)), c.expected)
        << "sector " << c.sector;
  }
}

TEST(SectorDescriptionTest, ShowsMarksOfUnexploredSectorsAndMissingRecords) {
  // 7: unexplored, yet with a port, every shown flag and a note flag without
  // a note. 8: negative amounts. 20 and 21: one warp out, but no warp in
  // (20) or two in (21, from 22 and 23), so neither is a dead end.
  const auto universe = testing::UniverseFromDatabase(
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n1\r\n"
      "8 -32768 -5 32767\r\n"
      "Sector data starts here...\r\n"
      "7 0 4 141\r\n"
      "8 2 9 10 0 0\r\n"
      "20 1 30 -1 0\r\n"
      "21 1 30 -1 0\r\n"
      "22 2 21 30 -1 0\r\n"
      "23 2 21 30 -1 0\r\n");
  EXPECT_EQ(TextOf(SectorDescription(*universe, 7, " prb:", 1)),
            "Sctr: 7  prb:1  Unexplored sector port BBS Port data not found! space lane "
            "Star Dock has fighters Missing note! ");
  EXPECT_EQ(TextOf(SectorDescription(*universe, 8, " prb:", -1)),
            "Sctr: 8  port BBB F:-32768  0 % O:  -5   0 % E:32767  0 %");
  EXPECT_EQ(TextOf(SectorDescription(*universe, 20, " prb:", 0)), "Sctr: 20 prb:0 ");
  EXPECT_EQ(TextOf(SectorDescription(*universe, 21, " prb:", 0)), "Sctr: 21 prb:0 ");
}

TEST(SectorDescriptionTest, CutsALineAtTheLongestText) {
  const auto universe = testing::UniverseFromDatabase(SectorsOfEveryKind);
  const std::string label(300, '*');
  const LineText line = SectorDescription(*universe, 5, label, 3);
  EXPECT_EQ(line.length, MaxTextLength);
  EXPECT_EQ(TextOf(line), "Sctr: 5 " + label.substr(0, MaxTextLength - 8));
}

TEST(DescribeSectorTest, WritesTheSameLineToConsoleAndReport) {
  const auto universe = testing::UniverseFromDatabase(SectorsOfEveryKind);
  testing::ScriptedConsole console;
  std::ostringstream report;
  DescribeSector(console.console, *universe, 117, " prb:", 12, true, report);
  DescribeSector(console.console, *universe, 9, " prb:", -1, false, report);
  EXPECT_EQ(console.Output(),
            "Sctr:117 prb:12 port HFS Star Dock buy here\n"
            "Sctr: 9  Unexplored sector\n");
  EXPECT_EQ(report.str(), "Sctr:117 prb:12 port HFS Star Dock buy here\r\n");
}

}  // namespace
}  // namespace halcyra
