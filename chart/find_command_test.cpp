// find: every sector meeting the conditions, in sector order, with its
// description line; the same list as a plain filter over the universe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "traffic/sector_description.h"
#include "universe/port_classes.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::DatabaseFile;
using testing::Json;

// 1 BSB with fighters, 2 SBB dead end with a note, 3 unexplored.
constexpr std::string_view Small =
    "::Corvantis Data file::\nSpace Dock: 0\n1\n    2 Ore cheap HERE\n2\n1 10 20 30\n"
    "2 40 50 60\nSector data starts here...\n1 2 2 3 2 4\n2 1 1 1 0\n";

// Sector 1 has class 2 and sector 2 class 1, and a good is sold when its bit (F 1, O 2, E 4) is
// set. Neither class has bit 4, so both buy E and both are listed.
TEST(FindCommandTest, ListsDescriptionLinesInSectorOrder) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  const ChartResult text = Chart({"find", db, "--buys", "E"});
  EXPECT_EQ(text.exitCode, ChartExitAnswered) << text.err;
  EXPECT_EQ(text.out,
            "Sectors found, ports that buy E: 2\n"
            "Sctr: 1  port BSB F:  10   0 % O:  20   0 % E:  30   0 % has fighters\n"
            "Sctr: 2  port SBB F:  40   0 % O:  50   0 % E:  60   0 % dead end (2)\n");
  // Each line is the first line of the sector answer.
  const ChartResult sector = Chart({"sector", db, "2"});
  EXPECT_EQ(sector.out.substr(0, sector.out.find('\n')),
            "Sctr: 2  port SBB F:  40   0 % O:  50   0 % E:  60   0 % dead end (2)");

  // Sector 2 alone has one warp, and its note says HERE, so here matches whatever the case; the
  // answer repeats the text as typed.
  const ChartResult json = Chart({"find", db, "--dead-end", "--note", "here", "--json"});
  EXPECT_EQ(json.exitCode, ChartExitAnswered) << json.err;
  const Json answer = Json::parse(json.out);
  EXPECT_EQ(answer["match"], Json::parse(R"({"dead_end": true, "note": "here"})"));
  EXPECT_EQ(answer["found"], 1);
  EXPECT_EQ(answer["sectors"][0]["sector"], 2);

  // No sector has flag 8. Nothing found is no error: the heading is still written, and the exit
  // code tells a script.
  const ChartResult none = Chart({"find", db, "--lane"});
  EXPECT_EQ(none.exitCode, ChartExitNothing);
  EXPECT_EQ(none.out, "Sectors found, sectors that lie on a major space lane: none.\n");
  // Sector 1 has the fighters but also two warps, so conditions joined by "and" leave nothing; the
  // JSON keeps an empty array rather than leaving out the key.
  const ChartResult noneJson = Chart({"find", db, "--fighters", "--unexplored", "--json"});
  EXPECT_EQ(noneJson.exitCode, ChartExitNothing);
  EXPECT_EQ(Json::parse(noneJson.out)["sectors"], Json::array());
  // Sectors never seen are unexplored too.
  const ChartResult unexplored = Chart({"find", db, "--unexplored", "--json"});
  // Only sectors 1 and 2 have warps; 3 is named as a target but has no line, and it counts with
  // the rest up to MaxSector.
  EXPECT_EQ(Json::parse(unexplored.out)["found"], MaxSector - 2);
}

TEST(FindCommandTest, UsageErrors) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // The second case gives no other condition, yet the reason names --min-amount. The last goes
  // through nearest, where --lane is condition enough but does not give --min-amount a good to
  // measure.
  const Case cases[] = {
      {{"find", db}, "give at least one of --port, --buys"},
      {{"find", db, "--min-amount", "5"}, "--min-amount needs --buys or --sells"},
      {{"find", db, "--port", "9"}, "'9' is not a port class"},
      {{"find", db, "--sells", "X"}, "'X' is not a choice of goods"},
      {{"find", db, "--buys", "F", "--min-amount", "-1"}, "'-1' is not a count"},
      {{"nearest", db, "1", "--min-amount", "5", "--lane"}, "--min-amount needs --buys"},
  };
  for (const Case& c : cases) {
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << c.reason;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.reason;
  }
}

// The sectors a plain reading of the universe gives for the conditions of
// arguments, written out again here from what each condition means.
struct PlainConditions {
  // -2 means not asked for, as -1 is a value the records themselves hold for a sector without a
  // class.
  int portClass = -2;
  std::string buys{}, sells{};
  // -1 means not asked for; 0 is a real minimum, which still demands a port record with at least 0
  // of the good.
  long long minAmount = -1;
  bool unexplored = false, starDock = false, deadEnd = false, fighters = false, lane = false;
  const char* note = nullptr;
};

// The UTF-8 the JSON answer holds for text of 8-bit characters.
std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass the test for ASCII
    // below.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      // Two bytes carry the code's upper 2 and lower 6 bits: 0xE9 gives 0xC3 and 0xA9.
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

std::string Lowered(std::string text) {
  // Folds A to Z alone, so 8-bit letters must match exactly and the locale plays no part.
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

std::vector<int> PlainFilter(const Universe& universe, const PlainConditions& c) {
  // A letter's place here is its bit in the class and its index in amounts: F 0, O 1, E 2.
  const std::string letters = "FOE";
  std::vector<int> sectors;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    const SectorRecord& r = universe.sectors[s];
    const PortRecord* port = nullptr;  // the last record naming s
    for (int p = 1; p <= universe.portCount; ++p) {
      if (universe.ports[p].sector == s) port = &universe.ports[p];
    }
    const NoteRecord* note = nullptr;
    for (int n = 1; n <= universe.noteCount; ++n) {
      if (universe.notes[n].sector == s) note = &universe.notes[n];
    }
    // Without this guard the bit tests would misread the other classes: -1 has every bit set and
    // would sell all goods, 8 has the low three clear and would buy them all.
    const bool trading = r.portClass >= 0 && r.portClass <= 7;
    bool ok = c.portClass == -2 || r.portClass == c.portClass;
    for (const char g : c.buys) {
      const int good = static_cast<int>(letters.find(g));
      // A clear bit means the port buys the good: class 2 is binary 010, so it sells O and buys F
      // and E.
      ok = ok && trading && !(r.portClass & (1 << good));
      if (c.minAmount >= 0) ok = ok && port && port->amounts[good] >= c.minAmount;
    }
    for (const char g : c.sells) {
      const int good = static_cast<int>(letters.find(g));
      ok = ok && trading && (r.portClass & (1 << good));
      if (c.minAmount >= 0) ok = ok && port && port->amounts[good] >= c.minAmount;
    }
    if (c.unexplored) ok = ok && r.warpCount == 0;
    if (c.starDock) ok = ok && (s == universe.spaceDock || (r.flags & 128));
    if (c.deadEnd) ok = ok && r.warpCount == 1;
    if (c.fighters) ok = ok && (r.flags & 4);
    if (c.lane) ok = ok && (r.flags & 8);
    if (c.note) {
      ok =
          ok && note &&
          Lowered(std::string(note->text, note->length)).find(Lowered(c.note)) != std::string::npos;
    }
    if (ok) sectors.push_back(s);
  }
  return sectors;
}

TEST(FindCommandTest, SameAsAPlainFilterOverGeneratedUniverses) {
  struct Case {
    std::vector<std::string> options;
    PlainConditions plain;
  };
  // Some options are spelled unlike the plain condition, as OF for FO, e for E and Q for q, so
  // that the order and case of the letters are tested too.
  const Case cases[] = {
      {{"--port", "BSB"}, {.portClass = 2}},
      {{"--port", "8"}, {.portClass = 8}},
      {{"--buys", "OF"}, {.buys = "FO"}},
      {{"--sells", "e", "--min-amount", "2500"}, {.sells = "E", .minAmount = 2500}},
      {{"--buys", "F", "--sells", "O", "--min-amount", "0"},
       {.buys = "F", .sells = "O", .minAmount = 0}},
      {{"--unexplored"}, {.unexplored = true}},
      {{"--star-dock"}, {.starDock = true}},
      {{"--dead-end", "--fighters"}, {.deadEnd = true, .fighters = true}},
      {{"--lane"}, {.lane = true}},
      {{"--note", "a"}, {.note = "a"}},
      {{"--note", "Q", "--port", "BBS"}, {.portClass = 4, .note = "q"}},
  };
  for (const unsigned seed : {3u, 11u, 29u}) {
    const std::string text = testing::GeneratedDatabase(seed);
    const DatabaseFile database(text);
    const auto universe = testing::UniverseFromDatabase(text);
    for (const Case& c : cases) {
      std::vector<std::string> arguments = {"find", database.name(), "--json"};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      const ChartResult result = Chart(arguments);
      const std::vector<int> expected = PlainFilter(*universe, c.plain);
      // Stops here when the exit code is wrong, as the output may then not be JSON to parse.
      ASSERT_EQ(result.exitCode, expected.empty() ? ChartExitNothing : ChartExitAnswered)
          << c.options[0] << " seed " << seed << result.err;
      const Json answer = Json::parse(result.out);
      std::vector<int> found;
      for (const Json& row : answer["sectors"]) {
        found.push_back(row["sector"]);
        // The line the sector answer gives, its records searched for.
        EXPECT_EQ(row["description"].get<std::string>(),
                  Latin1ToUtf8(TextOf(SectorDescription(*universe, row["sector"], "", -1))));
      }
      // Comparing the lists in order also catches a sector repeated or out of sequence, as
      // PlainFilter counts upward.
      EXPECT_EQ(found, expected) << c.options[0] << " seed " << seed;
    }
  }
}

}  // namespace
}  // namespace halcyra
