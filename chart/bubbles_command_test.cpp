// The bubbles command: its text and JSON answers on small universes drawn by
// hand and on the sample, the options that choose the bubbles, the exit
// status when there is none, and its usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "routes/bubbles.h"
#include "routes/bubbles_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::DatabaseFile;
using testing::Json;

// A ring of six with a chord as the core; behind 1 a branched bubble with a
// port, a note, a bubble inside it (behind 12) and a back door from 5; behind
// 3 a bubble with a one-way exit to the unexplored 999; an island 70-71 that
// no course reaches.
std::string PocketsDatabase() {
  // The 1 after the Space Dock line counts the notes, so exactly one note line, the one for 13,
  // follows it. In the link text 1-2 makes warps both ways, 5>14 makes one from 5 to 14 only, and
  // 13@3 puts a port at 13. The tests below rest on these exact links: adding or dropping a sector
  // shifts the sizes, depths and gate lists they expect.
  return "::Corvantis Data file::\r\nSpace Dock: 0\r\n1\r\n   13 hidden base\r\n0\r\n"
         "Sector data starts here...\r\n" +
         testing::LinkSectorLines(
             "1-2 2-3 3-4 4-5 5-6 6-1 1-4 1-10 10-11 10-12 12-13 12-14 "
             "5>14 13@3 3-30 30-31 31>999 70-71");
}

// The whole text is compared, so wording, blanks and order all count. Depth is the number of warps
// from the gate: 13 is reached by 1, 10, 12, 13, hence 3; 14 is just as deep, but the lower number
// is named. The warp 5->14 makes the first bubble gapped, and the warp into the unexplored 999
// makes the second unsure.
TEST(BubblesCommand, TextListsEachBubbleWithTheWarpsOfItsSectors) {
  const DatabaseFile database(PocketsDatabase());
  const ChartResult result = Chart({"bubbles", database.name()});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Bubbles of 2 or more sectors, the outermost: 2.\n"
            "The core: 6 sectors, the lowest 1.\n"
            "Islands, joined to the rest by one-way warps only: 1, 0 reached from the core.\n"
            "  unreached: 70 71\n"
            "Warps: [G] the gate, S> one way out, <S one way in, S? unexplored.\n"
            "\n"
            "Gate 1: 5 sectors, depth 3 (deepest 13), gapped\n"
            "  sectors: 10 11 12 13 14\n"
            "  back doors: 5->14\n"
            "     10  [1] 11 12\n"
            "     11  10\n"
            "     12  10 13 14\n"
            "     13  12  port SSB  note: hidden base\n"
            "     14  12 <5\n"
            "\n"
            "Gate 3: 2 sectors, depth 2 (deepest 31), unsure\n"
            "  sectors: 30 31\n"
            "  one-way exits: 31->999\n"
            "     30  [3] 31\n"
            "     31  30 999?\n");
}

// With --nested one bubble joins the two of the text answer: 12, 13 and 14 behind gate 10, inside
// the bubble of gate 1. Pockets of a single sector, such as 11 behind 10, stay out because the
// least size is still 2.
TEST(BubblesCommand, JsonHoldsEveryKeyInItsOrder) {
  const DatabaseFile database(PocketsDatabase());
  const ChartResult result = Chart({"bubbles", database.name(), "--json", "--nested"});
  ASSERT_EQ(result.exitCode, ChartExitAnswered) << result.err;
  const Json json = Json::parse(result.out);
  EXPECT_EQ(json["core"], Json::parse(R"({"size": 6, "lowest_sector": 1})"));
  // Asserted rather than expected, because the checks below index bubbles 0 to 2.
  ASSERT_EQ(json["bubbles"].size(), 3u);
  // 14 is a dead end although 5 warps into it, because only warps out count and its single one
  // goes to 12. 10 and 12 have three warps out each, so they are not listed.
  EXPECT_EQ(json["bubbles"][0], Json::parse(R"({"gate": 1, "sectors": [10, 11, 12, 13, 14],
      "size": 5, "depth": 3, "deepest": 13, "kind": "gapped", "back_doors": [[5, 14]],
      "one_way_exits": [], "dead_ends": [11, 13, 14], "ports": [13], "inside": null})"));
  EXPECT_EQ(json["bubbles"][1]["gate"], 10);
  EXPECT_EQ(json["bubbles"][1]["sectors"], Json::parse("[12, 13, 14]"));
  // This is the gate of the enclosing bubble, where an outermost one has null. The inner bubble is
  // gapped as well, since 5->14 lands inside it.
  EXPECT_EQ(json["bubbles"][1]["inside"], 1);
  EXPECT_EQ(json["bubbles"][1]["kind"], "gapped");
  EXPECT_EQ(json["bubbles"][2]["gate"], 3);
  EXPECT_EQ(json["bubbles"][2]["kind"], "unsure");
  EXPECT_EQ(json["bubbles"][2]["one_way_exits"], Json::parse("[[31, 999]]"));
  EXPECT_EQ(json["islands"], Json::parse(R"([{"sectors": [70, 71], "reachable": false}])"));
}

TEST(BubblesCommand, SizeOptionsChooseTheBubbles) {
  const DatabaseFile database(PocketsDatabase());
  struct Case {
    std::vector<std::string> options;
    std::vector<int> gates;
  };
  // The bubbles to choose from, by gate and size: 1 has 5 sectors, 10 has 3, 3 has 2, and 10, 12,
  // 12 and 30 have one each (11, 13, 14 and 31). The last case lists them all and so fixes the
  // order, larger first and then the lower gate. A gate repeats when separate pockets hang from
  // it, as 13 and 14 do from 12.
  const Case cases[] = {
      {{}, {1, 3}},
      {{"--min-size", "3"}, {1}},
      {{"--max-size", "2"}, {3}},
      {{"--min-size", "3", "--max-size", "3", "--nested"}, {10}},
      {{"--min-size", "1", "--nested"}, {1, 10, 3, 10, 12, 12, 30}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"bubbles", database.name(), "--json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // A failure is labelled with the last argument only: --json for the first case, which adds no
    // options, and 2 for the third.
    SCOPED_TRACE(arguments.back());
    const ChartResult result = Chart(arguments);
    ASSERT_EQ(result.exitCode, ChartExitAnswered) << result.err;
    const Json answer = Json::parse(result.out);
    std::vector<int> gates;
    for (const Json& bubble : answer["bubbles"]) gates.push_back(bubble["gate"]);
    EXPECT_EQ(gates, c.gates);
  }
}

// There are two ways to have no bubble: a least size above the largest one, which has 5 sectors,
// and a universe without a core. In the ring 1>2, 2>3, 3>1 every warp is one-way, so no two
// sectors are linked in both directions.
TEST(BubblesCommand, ExitsOneWhenThereIsNone) {
  const DatabaseFile pockets(PocketsDatabase());
  const DatabaseFile noLinks(std::string(testing::EmptyDatabaseHead) +
                             testing::LinkSectorLines("1>2 2>3 3>1"));
  const ChartResult tooBig = Chart({"bubbles", pockets.name(), "--min-size", "6"});
  EXPECT_EQ(tooBig.exitCode, ChartExitNothing);
  EXPECT_EQ(tooBig.out.substr(0, tooBig.out.find('\n')),
            "Bubbles of 6 or more sectors, the outermost: 0.");
  const ChartResult none = Chart({"bubbles", noLinks.name()});
  EXPECT_EQ(none.exitCode, ChartExitNothing);
  EXPECT_EQ(none.out, "No bubbles: no two sectors warp to each other, so there is no core.\n");
  // Exit status 1 does not mean empty output: the command writes its figures before it picks the
  // status, so --json still gives a complete document, with null for the lowest sector.
  const ChartResult json = Chart({"bubbles", noLinks.name(), "--json"});
  EXPECT_EQ(json.exitCode, ChartExitNothing);
  EXPECT_EQ(Json::parse(json.out), Json::parse(R"({"core": {"size": 0, "lowest_sector": null},
      "bubbles": [], "islands": []})"));
}

// The expected values come from FindBubbles called with the universe alone, so this checks that
// the command without options passes the same bubbles on in the same order.
TEST(BubblesCommand, SampleAnswerIsTheAnalysisAndFitsEightyColumns) {
  const auto universe = testing::SampleUniverse();
  const BubbleFigures figures = FindBubbles(*universe);
  const ChartResult json = Chart({"bubbles", testing::SamplePath(), "--json"});
  ASSERT_EQ(json.exitCode, ChartExitAnswered) << json.err;
  const Json parsed = Json::parse(json.out);
  ASSERT_EQ(parsed["bubbles"].size(), figures.bubbles.size());
  for (std::size_t k = 0; k < figures.bubbles.size(); ++k) {
    EXPECT_EQ(parsed["bubbles"][k]["gate"], figures.bubbles[k].gate);
    EXPECT_EQ(parsed["bubbles"][k]["sectors"].get<std::vector<int>>(), figures.bubbles[k].sectors);
  }
  const ChartResult text = Chart({"bubbles", testing::SamplePath(), "--nested"});
  ASSERT_EQ(text.exitCode, ChartExitAnswered);
  std::size_t start = 0;
  // Each pass measures one line without its newline. In the step, start must move past the old
  // newline before the next search, which begins from it.
  for (std::size_t end = text.out.find('\n'); end != std::string::npos;
       start = end + 1, end = text.out.find('\n', start)) {
    EXPECT_LE(end - start, 80u) << text.out.substr(start, end - start);
  }
  const ChartResult help = Chart({"bubbles", "--help"});
  // Without this reset the help would be measured from where the previous text ended.
  start = 0;
  for (std::size_t end = help.out.find('\n'); end != std::string::npos;
       start = end + 1, end = help.out.find('\n', start)) {
    EXPECT_LE(end - start, 80u) << help.out.substr(start, end - start);
  }
}

// 13 lies in two bubbles, behind 10 and, around that, behind 1, and the outer one is named. 1 is
// itself a gate but belongs to the core, so it is in no bubble.
TEST(BubblesCommand, SectorNamesTheOutermostBubbleHoldingIt) {
  const DatabaseFile database(PocketsDatabase());
  const ChartResult text = Chart({"sector", database.name(), "13", "1"});
  ASSERT_EQ(text.exitCode, ChartExitAnswered) << text.err;
  EXPECT_NE(text.out.find("  warps in:  12\n  in a bubble behind gate 1 (gapped)\n"),
            std::string::npos)
      << text.out;
  // The search starts at the heading of sector 1, past the answer for 13, which does contain the
  // phrase. The blank after the 1 keeps it from stopping at a heading such as "Sctr: 13".
  EXPECT_EQ(text.out.find("in a bubble", text.out.find("Sctr: 1 ")), std::string::npos);
  const Json json = Json::parse(Chart({"sector", database.name(), "31", "1", "--json"}).out);
  // The answers follow the order of the arguments, so index 0 is 31 and index 1 is sector 1.
  EXPECT_EQ(json["sectors"][0]["bubble"], Json::parse(R"({"gate": 3, "kind": "unsure"})"));
  EXPECT_TRUE(json["sectors"][1]["bubble"].is_null());
}

TEST(BubblesCommand, UsageErrorsExitTwo) {
  const DatabaseFile database(PocketsDatabase());
  // CountCheck takes decimal digits only, so it refuses the sign of -1 as well as the word two.
  // --depth is no option of this command, and after DATABASE there is no argument left to take
  // "extra".
  const std::vector<std::vector<std::string>> cases = {
      {"bubbles"},
      {"bubbles", database.name(), "--min-size", "two"},
      {"bubbles", database.name(), "--max-size", "-1"},
      {"bubbles", database.name(), "--depth", "3"},
      {"bubbles", database.name(), "extra"},
      {"bubbles", database.name(), "--min-size", "5", "--max-size", "3"},
      {"bubbles", database.name(), "--max-size", "3", "--min-size", "5"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.back());
    const ChartResult result = Chart(arguments);
    EXPECT_EQ(result.exitCode, ChartExitError);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage: halcyra-chart bubbles DATABASE [--min-size N]"),
              std::string::npos)
        << result.err;
  }
  EXPECT_NE(Chart({"bubbles", database.name(), "--min-size", "5", "--max-size", "3"})
                .err.find("--max-size 3 is below --min-size 5"),
            std::string::npos);
  // Equal sizes and an unlimited largest size are no fault.
  EXPECT_NE(Chart({"bubbles", database.name(), "--min-size", "3", "--max-size", "3"}).exitCode,
            ChartExitError);
  EXPECT_NE(Chart({"bubbles", database.name(), "--min-size", "5", "--max-size", "0"}).exitCode,
            ChartExitError);
}

}  // namespace
}  // namespace halcyra
