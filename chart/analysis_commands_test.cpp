// The five analyses of halcyra-chart against the menu items of halcyra that
// give the same figures, on the same database files: the sample, generated
// realistic and dense universes, and a fan-out whose searches fill the
// queue; then their text answers, exit status and usage errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "routes/bottlenecks.h"
#include "routes/controlled_sectors.h"
#include "routes/dead_ends.h"
#include "routes/stellar_dispersion.h"
#include "routes/written_figures_fixture.h"
#include "traffic/traffic_analysis.h"
#include "traffic/written_listing_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::DatabaseFile;
using testing::Json;
using testing::ScriptedConsole;

// A database file and the universe the menu reads from it.
struct MenuUniverse {
  // Labels failures in SCOPED_TRACE. The chart commands open the file again from path, while the
  // menu functions work on universe, so both sides start from the same bytes.
  std::string name;
  std::string path;
  std::unique_ptr<Universe> universe;
};

// Googletest builds this fixture anew for each test, so every test reads the four universes again
// and none sees what another did to them.
class AnalysisCommands : public ::testing::Test {
 protected:
  // fanOut_ is initialised before the body runs, so its file is there when the last Add reads it
  // by name.
  AnalysisCommands()
      : fanOut_(std::string(testing::EmptyDatabaseHead) + testing::FanOutSectorLines()) {
    const std::string generated = HALCYRA_TEST_UNIVERSES;
    Add("sample", testing::SamplePath());
    Add("realistic-2", generated + "/realistic-2.txt");
    Add("dense-1", generated + "/dense-1.txt");
    Add("fan-out", fanOut_.name());
  }

  void Add(const std::string& name, const std::string& path) {
    universes_.push_back({name, path, testing::UniverseFromDatabase(testing::ReadFileBytes(path))});
  }

  // The JSON answer of a command that must answer.
  static Json Answer(const std::vector<std::string>& arguments) {
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. A
    // wrong exit code is therefore reported and parsing still goes on.
    const ChartResult result = Chart(arguments);
    EXPECT_EQ(result.exitCode, ChartExitAnswered) << result.err;
    EXPECT_EQ(result.err, "");
    return Json::parse(result.out);
  }

  // Kept as a member for the whole test, because the fan-out entry of universes_ holds this file's
  // path and the commands open it again in the test body.
  DatabaseFile fanOut_;
  std::vector<MenuUniverse> universes_;
};

std::string Hundredths(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Runs the menu function on scripted input, reads its report back into figures and holds the JSON
// answer against them. The starts include both ends of the sector range, 1 and 1000.
TEST_F(AnalysisCommands, DispersionGivesTheFiguresOfMenuItemS) {
  // Summed over all runs and checked at the end: without one run that fills the queue, the
  // queue_full comparisons would only ever match zero with zero.
  long long queueFull = 0;
  for (const MenuUniverse& u : universes_) {
    for (const int from : {1, 244, 787, 1000}) {
      SCOPED_TRACE(u.name + " from " + std::to_string(from));
      ScriptedConsole menu(std::to_string(from) + "\n");
      // A new table for every run, so that no distances from an earlier start can reach this one.
      auto table = std::make_unique<DistanceTable>();
      StellarDispersion(menu.console, *u.universe, *table);
      const testing::WrittenDispersion written = testing::ReadDispersionReport(menu.Output());

      const Json answer = Answer({"dispersion", u.path, std::to_string(from), "--json"});
      EXPECT_EQ(answer["from"], from);
      // The thirty counters, indices 0 to 29, are compared as one list, so an answer with more or
      // fewer entries fails too.
      EXPECT_EQ(answer["by_distance"],
                Json(std::vector<int>(written.buckets, written.buckets + 30)));
      EXPECT_EQ(answer["far"], written.far);
      EXPECT_EQ(answer["unreachable"], written.unreachable);
      // The report holds the average as rounded text, so the unrounded JSON number is brought to
      // the same form first.
      EXPECT_EQ(Hundredths(answer["average"].get<double>()), written.average);
      EXPECT_EQ(answer["queue_full"], written.queueFullLines);
      queueFull += written.queueFullLines;
    }
  }
  EXPECT_GT(queueFull, 0);
}

TEST_F(AnalysisCommands, DeadEndsGivesTheTunnelsOfMenuItemD) {
  for (const MenuUniverse& u : universes_) {
    SCOPED_TRACE(u.name);
    // Calls Chart and not Answer, because a universe without dead ends rightly exits with
    // ChartExitNothing, which Answer would report as a failure.
    const ChartResult result = Chart({"deadends", u.path, "--json"});
    const Json answer = Json::parse(result.out);
    const int longest = answer["longest"];
    std::string lengths;
    // The menu shows one length per request and 0 ends it. With a longest tunnel of 3 the input is
    // 1, 2, 3, 0; with no tunnels it is just 0.
    for (int length = 1; length <= longest; ++length) lengths += std::to_string(length) + "\n";
    ScriptedConsole menu(lengths + "0\n");
    DeadEndAnalysis(menu.console, *u.universe);
    const testing::WrittenTunnels written = testing::ReadTunnelReport(menu.Output());

    // The requests above were built from the command's own longest. This check against the menu's
    // figure keeps a value that is too small from hiding the longer tunnels.
    EXPECT_EQ(longest, written.longest);
    // counters is indexed by length, so element 0 is skipped and the range runs from length 1 up
    // to and including TunnelLengthBuckets.
    EXPECT_EQ(
        answer["lengths"],
        Json(std::vector<int>(written.counters + 1, written.counters + 1 + TunnelLengthBuckets)));
    // Each dead end is counted in one bucket, the last one taking the longer tunnels as well, so
    // the sum of the buckets is the number of dead ends.
    int deadEnds = 0;
    for (int length = 1; length <= TunnelLengthBuckets; ++length)
      deadEnds += written.counters[length];
    EXPECT_EQ(answer["dead_ends"], deadEnds);
    EXPECT_EQ(result.exitCode, deadEnds > 0 ? ChartExitAnswered : ChartExitNothing);
    // The menu lists the tunnels by length, each length by dead end.
    std::vector<std::string> lines;
    // Regroups the answer's tunnels by length and keeps their order within a length: lengths 2, 1,
    // 2 come out as the 1 and then both 2s in the order they were given.
    for (int length = 1; length <= longest; ++length) {
      for (const Json& tunnel : answer["tunnels"]) {
        if (tunnel["length"] != length) continue;
        // dump() writes a JSON number as plain digits. A tunnel through 1 and 2 without back doors
        // becomes "Tunnel starting at 1 : 1 ok 2 ok ", and its trailing blank takes part in the
        // comparison.
        std::string line = "Tunnel starting at " + tunnel["dead_end"].dump() + " : ";
        for (const Json& sector : tunnel["sectors"]) {
          line += sector["sector"].dump() + (sector["back_door"] ? " back door " : " ok ");
        }
        lines.push_back(line);
      }
    }
    EXPECT_EQ(lines, written.lines);
    // Catches a tunnel whose length lies outside 1 to longest, which the loop above would have
    // passed over without a line.
    EXPECT_EQ(answer["tunnels"].size(), static_cast<std::size_t>(deadEnds));
  }
}

// The minimum depth decides only which bottles are listed. The length counters, the longest bottle
// and the number of dead ends cover all bottles, so they are compared under both depths.
TEST_F(AnalysisCommands, BottlenecksGivesTheBottlesOfMenuItemB) {
  for (const MenuUniverse& u : universes_) {
    for (const int minDepth : {1, 5}) {
      SCOPED_TRACE(u.name + ", minimum depth " + std::to_string(minDepth));
      ScriptedConsole menu(std::to_string(minDepth) + "\n");
      BottleneckAnalysis(menu.console, *u.universe);
      const testing::WrittenBottles written = testing::ReadBottleReport(menu.Output());

      const ChartResult result =
          Chart({"bottlenecks", u.path, "--min-depth", std::to_string(minDepth), "--json"});
      const Json answer = Json::parse(result.out);
      std::vector<std::string> lines;
      for (const Json& bottle : answer["bottles"]) {
        // Rebuilds the menu's sentence for each bottle in the answer's order, so a difference in
        // order fails as well as a difference in figures.
        lines.push_back(bottle["dead_end"].dump() + " TO " + bottle["end"].dump() + " is " +
                        bottle["length"].dump() + " spaces in length");
      }
      EXPECT_EQ(lines, written.lines);
      EXPECT_EQ(
          answer["lengths"],
          Json(std::vector<int>(written.counters + 1, written.counters + 1 + BottleLengthBuckets)));
      EXPECT_EQ(answer["longest"], written.longest);
      EXPECT_EQ(answer["min_depth"], minDepth);
      // The exit code follows the dead ends and not the bottles listed: a minimum that leaves the
      // list empty still counts as an answer.
      EXPECT_EQ(result.exitCode, answer["dead_ends"] > 0 ? ChartExitAnswered : ChartExitNothing);
    }
  }
}

// Compares the whole ranking under both kinds of weights, then asks again with a small limit to
// see that only the list gets shorter.
TEST_F(AnalysisCommands, TrafficGivesTheRankingAndTotalsOfMenuItemT) {
  long long queueFull = 0;
  for (const MenuUniverse& u : universes_) {
    for (const bool ports : {true, false}) {
      SCOPED_TRACE(u.name + (ports ? ", port-heavy" : ", uniform"));
      // Not put off, the weights, not logged, the short form, every "more?" yes.
      std::string answers = std::string("n\n") + (ports ? "1" : "2") + "\nn\ny\n";
      // Supplies seven answers for a MaxSector of 1000 (pages 0 to 6), so the listing is not cut
      // off for want of a reply.
      for (int page = 0; page <= MaxSector / 160; ++page) answers += "y\n";
      ScriptedConsole menu(answers);
      TrafficAnalysis(menu.console, *u.universe);
      const testing::WrittenListing written = testing::ReadShortListing(menu.Output());

      // A limit of 0 means no limit here; the answer has to hold every entry of the menu's full
      // listing.
      const Json answer = Answer(
          {"traffic", u.path, "--weights", ports ? "ports" : "uniform", "--limit", "0", "--json"});
      // Sector and total are compared in ranked order, so sectors with equal totals must also come
      // in the menu's order.
      std::vector<std::pair<int, long long>> ranked;
      for (const Json& sector : answer["sectors"])
        ranked.emplace_back(sector["sector"], sector["total"]);
      EXPECT_EQ(ranked, written.entries);
      EXPECT_EQ(answer["found"], written.entries.size());
      EXPECT_EQ(answer["queue_full"], written.queueFullLines);
      queueFull += written.queueFullLines;

      const Json limited = Answer(
          {"traffic", u.path, "--weights", ports ? "ports" : "uniform", "--limit", "3", "--json"});
      // The limit cuts the list but not found, which still counts the whole ranking. The minimum
      // allows for a universe that ranks fewer than three sectors.
      EXPECT_EQ(limited["sectors"].size(), std::min<std::size_t>(3, ranked.size()));
      EXPECT_EQ(limited["found"], answer["found"]);
    }
  }
  EXPECT_GT(queueFull, 0);  // the fan-out
}

TEST_F(AnalysisCommands, InsideGivesTheControlledSectorsOfMenuItemCRunToTheEnd) {
  // The fixed seed, with the raw generator output reduced by %, gives the same borders on every
  // run, so a failure can be repeated.
  std::mt19937 random(41);
  // Both counters make sure that the random borders reach the two special outcomes, an unexplored
  // sector on the border and a flood stopped by a space lane. Otherwise those comparisons could
  // pass on empty values alone.
  int warned = 0;
  int stoppedAtSpaceLanes = 0;
  for (const MenuUniverse& u : universes_) {
    for (int round = 0; round < 6; ++round) {
      std::string list;
      std::string typed;
      for (int k = round == 0 ? 0 : static_cast<int>(random() % 60); k > 0; --k) {
        const std::string sector = std::to_string(1 + random() % MaxSector);
        list += (list.empty() ? "" : ",") + sector;
        typed += sector + "\n";
      }
      const std::string inside = std::to_string(1 + random() % MaxSector);
      SCOPED_TRACE(u.name + ", border " + list + ", inside " + inside);
      // The border, the inside sector, and no to every "Stop?".
      typed += "0\n" + inside + "\n";
      // One more "no" than MaxSector / 10, which is 101 for 1000 sectors, so that the flood runs
      // to its end as the command's does.
      for (int stop = 0; stop <= MaxSector / 10; ++stop) typed += "n\n";
      ScriptedConsole menu(typed);
      ControlledSectorStatus(menu.console, *u.universe);
      const testing::WrittenFlood written = testing::ReadFloodReport(menu.Output());

      // In round 0 --border is given an empty text. The option still has to be there, since
      // leaving it out is a usage error.
      const Json answer =
          Answer({"inside", u.path, "--border", list, "--inside", inside, "--json"});
      // Each cell pairs a sector with the controlled sector its warp leads into, and the cells are
      // compared in the order the flood took them in.
      std::vector<std::pair<int, int>> cells;
      for (const Json& cell : answer["sectors"]) cells.emplace_back(cell["sector"], cell["into"]);
      EXPECT_EQ(cells, written.cells);
      EXPECT_EQ(answer["controlled"], written.total);
      // The report reader gives 0 when no space lane stopped the flood; the JSON answer says the
      // same with null.
      EXPECT_EQ(answer["space_lane"], written.spaceLane == 0 ? Json() : Json(written.spaceLane));
      EXPECT_EQ(answer["unexplored_border"], Json(written.unexplored));
      EXPECT_EQ(answer["queue_full"], written.queueFullLines);
      warned += !written.unexplored.empty();
      stoppedAtSpaceLanes += written.spaceLane != 0;
    }
  }
  EXPECT_GT(warned, 0);
  EXPECT_GT(stoppedAtSpaceLanes, 0);
}

// 1 -> 2 -> 3 is a tunnel into the junction 3 (a BSB port on a space lane),
// 3, 4 and 5 warp among themselves, and dead end 6 warps into unexplored 7.
constexpr std::string_view Small =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\nSector data starts here...\r\n"
    "1 1 2 -1 0\r\n2 2 1 3 -1 0\r\n3 3 2 4 5 2 8\r\n4 2 3 5 -1 0\r\n5 2 4 3 -1 0\r\n"
    "6 1 7 -1 0\r\n";

// Compares complete outputs, so spacing and line order count. For the dispersion from 1, the
// distances of sectors 1 to 5 are 0, 1, 2, 3 and 3; they add up to 9, and 9 / 5 gives 1.80. Sector
// 6 is the explored sector not reached.
TEST(AnalysisCommandText, EachCommandAnswersInAlignedText) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  struct Case {
    std::vector<std::string> arguments;
    const char* out;
  };
  // Sector 6 carries the star because one warp leads out of it and none leads in. In the flood
  // from 4, sector 5 is the border and 3 is taken in and ends it, so two sectors are listed; the
  // start is paired with itself.
  const Case cases[] = {
      {{"dispersion", db, "1"},
       "Stellar dispersion from 1, warps taken either way:\n"
       "Distance  Sectors\n"
       "       0        1\n"
       "       1        1\n"
       "       2        1\n"
       "       3        2\n"
       "Explored sectors not reached: 1\n"
       "Average distance of the 5 sectors reached: 1.80\n"},
      {{"deadends", db},
       "Dead ends: 2; the longest tunnel has 2 sectors.\n"
       "Tunnel lengths:  1: 1  2: 1  3: 0  4: 0  5: 0  6: 0  7: 0  8 or more: 0\n"
       "Tunnels, each from its dead end; * marks a back door, a sector into which a\n"
       "different number of warps leads than out of it:\n"
       "Length  Sectors\n"
       "     2  1 2\n"
       "     1  6*\n"},
      {{"bottlenecks", db, "--min-depth", "5"},
       "Bottles of the 2 dead ends; the longest is 9 long.\n"
       "Those 5 or more long:\n"
       "Dead end  Ends at  Length\n"
       "       6        7       9\n"
       "Bottle lengths:  1: 0  2: 1  3: 0  4: 0  5: 0  6: 0  7: 0  8 or more: 1\n"},
      {{"bottlenecks", db, "--min-depth", "10"},
       "Bottles of the 2 dead ends; the longest is 9 long.\n"
       "None is 10 or more long.\n"
       "Bottle lengths:  1: 0  2: 1  3: 0  4: 0  5: 0  6: 0  7: 0  8 or more: 1\n"},
      // Sector 6 has uniform traffic but weighs nothing with port-heavy weights.
      {{"traffic", db, "--weights", "uniform", "--limit", "2"},
       "Traffic with uniform weights, the busiest first (2 of 6):\n"
       "Rank  Sector      Total\n"
       "   1       3         34\n"
       "   2       2         30\n"},
      {{"inside", db, "--border", "5", "--inside", "4"},
       "Controlled sectors inside the border 5, flooded from 4: 2\n"
       "Each with the controlled sector its warp leads into, in the order taken in:\n"
       "        4->    4        3->    4\n"
       "The flood stopped at sector 3: it lies on a major space lane and cannot be controlled.\n"
       "No unexplored sector lies on the border.\n"},
      {{"inside", db, "--border", "", "--inside", "6"},
       "Controlled sectors with no border, flooded from 6: 1\n"
       "Each with the controlled sector its warp leads into, in the order taken in:\n"
       "        6->    6\n"
       "Unexplored sectors on the border, once for each warp into them: 7\n"},
  };
  for (const Case& c : cases) {
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitAnswered) << c.arguments[0];
    EXPECT_EQ(result.out, c.out) << c.arguments[0];
    EXPECT_EQ(result.err, "") << c.arguments[0];
  }
}

// Each of the three sectors warps to the other two, so none is a dead end. Having nothing to show
// is kept apart from an error: the exit code differs, and the text still goes to the normal
// output.
TEST(AnalysisCommandText, NothingToShowExitsOne) {
  // No dead ends, and no sector that weighs anything with port-heavy weights.
  const DatabaseFile database(
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\nSector data starts here...\r\n"
      "2 2 3 4 -1 0\r\n3 2 2 4 -1 0\r\n4 2 2 3 -1 0\r\n");
  const std::string db = database.name();
  struct Case {
    std::vector<std::string> arguments;
    const char* out;  // the text answer; the JSON one holds the same empty figures
  };
  const Case cases[] = {
      {{"deadends", db}, "No dead ends.\n"},
      {{"bottlenecks", db}, "No dead ends.\n"},
      {{"traffic", db}, "No sector has any traffic with port-heavy weights.\n"},
  };
  for (const Case& c : cases) {
    const ChartResult text = Chart(c.arguments);
    EXPECT_EQ(text.exitCode, ChartExitNothing) << c.arguments[0];
    EXPECT_EQ(text.out, c.out) << c.arguments[0];
    std::vector<std::string> withJson = c.arguments;
    withJson.push_back("--json");
    const ChartResult json = Chart(withJson);
    EXPECT_EQ(json.exitCode, ChartExitNothing) << c.arguments[0];
    // With --json even an empty result has to be a JSON document and not the sentence of the text
    // form.
    EXPECT_NO_THROW(Json::parse(json.out)) << json.out;
  }
  // Fixes the empty answer in full: every key stays, with eight zero counters and an empty list,
  // so a program reading it needs no special case.
  const Json none = Json::parse(Chart({"deadends", db, "--json"}).out);
  EXPECT_EQ(none, Json::parse(R"({"dead_ends": 0, "lengths": [0, 0, 0, 0, 0, 0, 0, 0],
                                  "longest": 0, "tunnels": []})"));
  // The uniform weights give every explored sector traffic.
  EXPECT_EQ(Chart({"traffic", db, "--weights", "uniform"}).exitCode, ChartExitAnswered);
}

// Every case must fail with nothing on the normal output, a first error line that holds the
// reason, and the usage of the very command that was called.
TEST(AnalysisCommandText, UsageErrorsGiveAReasonAndTheUsage) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;  // part of the first line
  };
  // Several values sit just past a limit: 0 and 1001 around the sectors 1 to 1000, and 65 above 64
  // threads. In "3,,4" the empty item is at fault, although a wholly empty --border is accepted as
  // no border.
  const Case cases[] = {
      {{"dispersion", db}, "SECTOR is required"},
      {{"dispersion", db, "0"}, "SECTOR: '0' is not a sector number (1 to 1000)"},
      {{"dispersion", db, "1001"}, "SECTOR: '1001' is not a sector number"},
      {{"dispersion", db, "1", "2"}, "not expected: 2"},
      {{"deadends"}, "DATABASE is required"},
      {{"deadends", db, "9"}, "not expected: 9"},
      {{"deadends", db, "--min-depth", "2"}, "--min-depth"},
      {{"bottlenecks", db, "--min-depth", "-1"}, "--min-depth: '-1' is not a count"},
      {{"bottlenecks", db, "--min-depth", "x"}, "--min-depth: 'x' is not a count"},
      {{"bottlenecks", db, "--min-depth"}, "--min-depth"},
      {{"traffic", db, "--weights", "heavy"}, "--weights"},
      {{"traffic", db, "--limit", "-1"}, "--limit: '-1' is not a count"},
      {{"traffic", db, "--limit", "1e3"}, "--limit: '1e3' is not a count"},
      {{"traffic", db, "--threads", "65"}, "--threads: '65' is more threads than the most, 64"},
      {{"traffic", db, "--threads", "100000"}, "'100000' is more threads than the most, 64"},
      {{"traffic", db, "--threads", "-2"}, "--threads: '-2' is not a count"},
      {{"inside", db, "--inside", "4"}, "--border is required"},
      {{"inside", db, "--border", "3"}, "--inside is required"},
      {{"inside", db, "--border", "3,0", "--inside", "4"}, "--border: '0' is not a sector number"},
      {{"inside", db, "--border", "3,,4", "--inside", "4"}, "--border: '' is not a sector number"},
      {{"inside", db, "--border", "3", "--inside", "0"}, "--inside: '0' is not a sector number"},
      {{"inside", db, "--border", "3", "--inside", "4", "5"}, "not expected: 5"},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& argument : c.arguments) name += " " + argument;
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << name;
    EXPECT_EQ(result.out, "") << name;
    // If the output had no line end, find would give npos and substr would then return the whole
    // text.
    const std::string first = result.err.substr(0, result.err.find('\n'));
    EXPECT_NE(first.find(c.reason), std::string::npos) << name << "\n" << result.err;
    // The line end at the front of the searched text means that the usage must start a line of its
    // own after the reason.
    EXPECT_NE(result.err.find("\nusage: halcyra-chart " + c.arguments[0]), std::string::npos)
        << name << "\n"
        << result.err;
  }
}

}  // namespace
}  // namespace halcyra
