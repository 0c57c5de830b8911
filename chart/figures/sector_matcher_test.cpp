#include "chart/figures/sector_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

// 1 BBB, 2 BSB dead end with fighters, 3 SSS on a lane, 4 unexplored with
// fighters and a lane, 5 BBS dead end marked as the Star Dock, 6 HFS (the
// database's Star Dock), 7 BSB dead end without a port record. Amounts
// F O E: 1 100 200 300, 2 500 50 10, 3 1000 each, 5 20 2000 600. Notes:
// 1 "trade", 3 "Pirate BASE here", 6 "base? no". Sectors 8 and up, never
// seen, are left out.
constexpr std::string_view Database =
    "::Corvantis Data file::\nSpace Dock: 6\n3\n    1 trade\n    3 Pirate BASE here\n"
    "    6 base? no\n4\n1 100 200 300\n2 500 50 10\n3 1000 1000 1000\n5 20 2000 600\n"
    "Sector data starts here...\n"
    "1 2 2 3 0 0\n2 1 1 2 4\n3 3 1 4 5 7 8\n4 0 -1 12\n5 1 3 4 128\n6 2 1 5 8 0\n"
    "7 1 6 2 0\n";

TEST(SectorMatcherTest, EveryConditionAndTheirCombinations) {
  const auto universe = testing::UniverseFromDatabase(Database);
  struct Case {
    const char* name;
    SectorConditions conditions;
    std::vector<int> matched;
  };
  const Case cases[] = {
      {"a class", {.portClass = PortClassBSB}, {2, 7}},
      {"the special class", {.portClass = SpecialPortClass}, {6}},
      {"buying F, with a record or not", {.buys = 1}, {1, 2, 5, 7}},
      // 5 holds only 20 F and 7 has no record to hold any.
      {"buying F, at least 100 of it", {.buys = 1, .minAmount = 100}, {1, 2}},
      {"buying F and E", {.buys = 5}, {1, 2, 7}},
      {"selling E and buying O, at least 600 of each",
       {.buys = 2, .sells = 4, .minAmount = 600},
       {5}},
      {"one unit short", {.buys = 2, .sells = 4, .minAmount = 601}, {}},
      {"at least 0: a port record is still needed", {.sells = 2, .minAmount = 0}, {2, 3}},
      {"unexplored", {.unexplored = true}, {4}},
      {"the Star Dock by its mark and by the database", {.starDock = true}, {5, 6}},
      {"dead ends", {.deadEnd = true}, {2, 5, 7}},
      {"fighters", {.fighters = true}, {2, 4}},
      {"lanes", {.lane = true}, {3, 4}},
      {"fighters on a lane", {.fighters = true, .lane = true}, {4}},
      {"a dead end with fighters", {.deadEnd = true, .fighters = true}, {2}},
      {"a class and a flag that never meet", {.portClass = PortClassSSS, .fighters = true}, {}},
      {"a note, any case", {.note = "base"}, {3, 6}},
      {"a note, plain text, not a pattern", {.note = "BASE?"}, {6}},
      {"a dot is a dot", {.note = "b.se"}, {}},
      {"an empty text: every note", {.note = ""}, {1, 3, 6}},
      {"longer than the note", {.note = "pirate base here!"}, {}},
      {"a note and a class", {.portClass = PortClassSSS, .note = "pirate"}, {3}},
  };
  for (const Case& c : cases) {
    const SectorMatcher matcher(*universe, c.conditions);
    std::vector<int> matched;
    for (int s = 1; s <= 7; ++s) {
      if (matcher.Matches(s)) matched.push_back(s);
    }
    EXPECT_EQ(matched, c.matched) << c.name;
    EXPECT_TRUE(HasConditions(c.conditions)) << c.name;
  }
  EXPECT_FALSE(HasConditions({}));
}

}  // namespace
}  // namespace halcyra
