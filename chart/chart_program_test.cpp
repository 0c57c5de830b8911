// The whole program in-process: the command line, its usage errors, the
// database failures, the exit status and the answer of every command.
#include "chart/chart_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::DatabaseFile;
using testing::Json;

// 1 <-> 2 <-> 3 and a one-way warp 3 -> 4, 4 unexplored; 5 <-> 6 apart.
// Ports: 1 SBB and 2 BSB trade F and O; 3 is the HFS Star Dock; 5 BBB.
constexpr std::string_view Small =
    "::Corvantis Data file::\r\nSpace Dock: 3\r\n1\r\n    2 meet here\r\n3\r\n"
    "1 1000 300 50 10 20 30\r\n2 600 800 70\r\n5 1 2 3\r\n"
    "Sector data starts here...\r\n"
    "1 1 2 1 0\r\n2 2 1 3 2 1\r\n3 2 2 4 8 136\r\n5 1 6 0 4\r\n6 1 5 -1 0\r\n";

// With no newline in the text, find returns npos and substr then takes the whole of it, so an
// empty or unfinished text needs no special case.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// Each row runs the whole program and must meet the same contract: the error exit code, nothing on
// standard output, a first line that gives the reason, and the usage after it.
TEST(ChartProgramTest, UsageErrorsGiveAReasonAndTheUsage) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  // The reason is a part of the first line, not the whole of it, so a row can give as much of the
  // wording as it wants held fixed.
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;  // part of the first line
  };
  // Rows pair a command line with the mistake it must be blamed for. A list is checked item by
  // item: "3,0" is refused for its 0 and not for the 3, and "3,,4" for the empty item between the
  // commas. Numbers must be whole words, so "2x", "1e3" and "ten" are refused and not read as far
  // as their digits go.
  const Case cases[] = {
      {{}, "no command given"},
      {{"chart"}, "unknown command 'chart'"},
      {{"--nope"}, "unknown option '--nope'"},
      {{"--json", "course"}, "unknown option '--json'"},
      {{"course"}, "DATABASE is required"},
      {{"course", db}, "FROM is required"},
      {{"course", db, "1"}, "TO is required"},
      {{"course", db, "1", "2", "3"}, "not expected: 3"},
      {{"course", db, "0", "2"}, "FROM: '0' is not a sector number (1 to 1000)"},
      {{"course", db, "1", "1001"}, "TO: '1001' is not a sector number"},
      {{"course", db, "one", "2"}, "FROM: 'one' is not a sector number"},
      {{"course", db, "-5", "2"}, "-5"},
      {{"course", db, "1", "2x"}, "TO: '2x' is not a sector number"},
      {{"course", db, "1", "2", "--avoid", "3,0"}, "--avoid: '0' is not a sector number"},
      {{"course", db, "1", "2", "--avoid", "3,,4"}, "--avoid: '' is not a sector number"},
      {{"course", db, "1", "2", "--avoid"}, "--avoid"},
      {{"course", db, "1", "2", "--fast"}, "--fast"},
      {{"sector", db}, "SECTOR is required"},
      {{"sector", db, "2", "0"}, "SECTOR: '0' is not a sector number"},
      {{"nearest", db, "1"}, "give at least one of --port, --buys, --sells"},
      {{"nearest", db, "1", "--buys", "F", "--min-amount", "x"},
       "--min-amount: 'x' is not a count"},
      {{"nearest", db, "1", "--port", "9"}, "--port: '9' is not a port class"},
      {{"nearest", db, "1", "--port", "BSX"}, "--port: 'BSX' is not a port class"},
      {{"nearest", db, "1", "--buys", "G"}, "--buys: 'G' is not a choice of goods"},
      {{"nearest", db, "1", "--sells", ""}, "--sells: '' is not a choice of goods"},
      {{"nearest", db, "1", "--unexplored", "--limit", "-1"}, "--limit: '-1' is not a count"},
      {{"nearest", db, "1", "--unexplored", "--limit", "ten"}, "--limit: 'ten' is not a count"},
      {{"pairs", db, "--min-amount", "1e3"}, "--min-amount: '1e3' is not a count"},
      {{"pairs", db, "extra"}, "not expected: extra"},
      {{"course", db, "1", "2", "--limit", "5"}, "--limit requires --all"},
      {{"course", db, "1", "2", "--all", "--limit", "x"}, "--limit: 'x' is not a count"},
      {{"course", db, "1", "2", "--all", "--limit", "-1"}, "--limit: '-1' is not a count"},
      {{"nearest", db, "1", "--star-dock", "--avoid", "2,0"}, "--avoid: '0' is not a sector"},
      {{"pairs", db, "--within", "2"}, "--within requires --from"},
      {{"pairs", db, "--sort", "reach"}, "--sort requires --from"},
      {{"pairs", db, "--avoid", "3"}, "--avoid requires --from"},
      {{"pairs", db, "--from", "0"}, "--from: '0' is not a sector number (1 to 1000)"},
      {{"pairs", db, "--from", "1", "--sort", "near"}, "--sort: 'near' is not a ranking"},
      {{"pairs", db, "--from", "1", "--within", "-1"}, "--within: '-1' is not a count"},
      {{"pairs", db, "--from", "1", "--avoid", "3,x"}, "--avoid: 'x' is not a sector number"},
      {{"export", db, "--format", "xml"}, "--format"},
  };
  for (const Case& c : cases) {
    std::string name;
    // The joined arguments label each failure, since the loop would otherwise not tell which row
    // broke. An empty argument shows as a lone space.
    for (const std::string& argument : c.arguments) name += " " + argument;
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << name;
    EXPECT_EQ(result.out, "") << name;
    // The search keeps to the first line because the usage below it can name the same options, and
    // a match there would hide a wrong reason.
    EXPECT_NE(FirstLine(result.err).find(c.reason), std::string::npos) << name << "\n"
                                                                       << result.err;
    EXPECT_TRUE(FirstLine(result.err).starts_with("halcyra-chart: ")) << name;
    // The newline at the front of the pattern makes the usage begin a line of its own, below the
    // reason.
    EXPECT_NE(result.err.find("\nusage: halcyra-chart "), std::string::npos) << name;
  }
}

TEST(ChartProgramTest, HelpAndVersionAnswerOnStandardOutput) {
  const ChartResult program = Chart({"--help"});
  EXPECT_EQ(program.exitCode, ChartExitAnswered);
  EXPECT_NE(program.out.find("Usage: halcyra-chart"), std::string::npos);
  EXPECT_EQ(program.err, "");
  // Naming the type std::string converts each literal, which the joins with + below need: two
  // plain character pointers cannot be added.
  for (const std::string command :
       {"course", "sector", "nearest", "pairs", "export", "dispersion", "deadends", "bottlenecks",
        "traffic", "inside", "bubbles", "map"}) {
    // The line break and two spaces before the name, and the space after it, tie the match to the
    // command's own entry in the list, so a mention inside another description does not count.
    EXPECT_NE(program.out.find("\n  " + command + " "), std::string::npos) << command;
    // Help is answered without a DATABASE, although the same command without --help is refused for
    // the lack of one.
    const ChartResult result = Chart({command, "--help"});
    EXPECT_EQ(result.exitCode, ChartExitAnswered) << command;
    EXPECT_NE(result.out.find("Usage: halcyra-chart " + command), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "") << command;
  }
  const ChartResult version = Chart({"--version"});
  EXPECT_EQ(version.exitCode, ChartExitAnswered);
  // The exact text matters beyond this check: the next test cuts the version out of it by its one
  // space and its closing newline.
  EXPECT_EQ(version.out, "halcyra-chart 0.90\n");
}

// The version is set once, in the build; the manual pages and the web
// page's package, written by hand, must name the one the programs show.
TEST(ChartProgramTest, TheManualPagesNameTheVersionTheProgramsShow) {
  const std::string shown = Chart({"--version"}).out;
  // Takes what stands between the space and the final newline. For "halcyra-chart 0.90\n" the size
  // is 19 and the space is at 13, so it starts at 14 and takes 19 - 13 - 2 = 4 characters, "0.90".
  const std::string version = shown.substr(shown.find(' ') + 1, shown.size() - shown.find(' ') - 2);
  // Stops the test here, because the searches below would look for a heading with no version in it
  // and their failures would mislead.
  ASSERT_FALSE(version.empty()) << shown;
  for (const char* page : {"doc/halcyra.1", "doc/halcyra-chart.1", "doc/halcyra.5"}) {
    std::ifstream file(std::string(HALCYRA_SOURCE_DIR) + "/" + page);
    std::string heading;
    // The version is looked for in the page's first line alone. A page that cannot be opened
    // leaves the heading empty, so the check below fails and does not pass unnoticed.
    std::getline(file, heading);
    EXPECT_NE(heading.find("\"Halcyra " + version + "\""), std::string::npos)
        << page << ": " << heading;
  }
  std::ifstream package(std::string(HALCYRA_SOURCE_DIR) + "/serve/web/package.json");
  const std::string text((std::istreambuf_iterator<char>(package)), {});
  // The package gives its version in three parts, so 0.90 must stand there as "0.90.0". The
  // closing quote in the pattern keeps a longer version from matching.
  EXPECT_NE(text.find("\"version\": \"" + version + ".0\""), std::string::npos);
}

// Returns the first line of text longer than 80 columns, or an empty text.
std::string FirstLongLine(const std::string& text) {
  std::istringstream lines(text);
  // getline drops the line break, so it does not count towards the width: a line of exactly 80
  // characters passes and one of 81 is returned.
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 80) return line;
  }
  // An empty result can't be mistaken for a long line, since a returned line has more than 80
  // characters. Callers compare with "" so that a failure prints the offending line.
  return {};
}

// The help of the program and of each command, and the usage a mistake
// shows, fit an 80-column terminal; a description broken off goes on under
// its own column, a usage under the command's first argument.
TEST(ChartProgramTest, HelpAndUsageFitEightyColumns) {
  const ChartResult program = Chart({"--help"});
  EXPECT_EQ(FirstLongLine(program.out), "");
  // Pins where the longest part of the command list breaks: the second line is indented to the
  // column where the description began, not to the command's name.
  EXPECT_NE(program.out.find("  dispersion                  Stellar dispersion: how many sectors "
                             "lie at each\n                              distance from"),
            std::string::npos)
      << program.out;
  EXPECT_EQ(FirstLongLine(Chart({}).err), "");
  for (const std::string command :
       {"course", "sector", "nearest", "pairs", "export", "dispersion", "deadends", "bottlenecks",
        "traffic", "inside", "bubbles", "map", "route"}) {
    const ChartResult help = Chart({command, "--help"});
    EXPECT_EQ(FirstLongLine(help.out), "") << command;
    // Leaving out DATABASE is a mistake for each of these commands, so one short call brings up
    // the command's usage.
    const ChartResult usage = Chart({command});
    EXPECT_EQ(usage.exitCode, ChartExitError) << command;
    EXPECT_EQ(FirstLongLine(usage.err), "") << command;
  }
  // "usage: halcyra-chart map " is 25 characters, hence the 25 spaces on the lines that go on. The
  // first line breaks after [--depth N] at 63 columns, as the 19 more for " [--format svg|dot]"
  // would make 82.
  EXPECT_NE(Chart({"map"}).err.find("usage: halcyra-chart map DATABASE [--around SECTOR] "
                                    "[--depth N]\n                         [--format svg|dot] "
                                    "[-o FILE]\n                         [--mark "),
            std::string::npos)
      << Chart({"map"}).err;
}

TEST(ChartProgramTest, DatabasesThatCannotBeUsedAreOneLineAndExitTwo) {
  // Has sector data but lacks the heading line that the other databases here begin with, so it is
  // refused as a whole and no line number is given.
  const DatabaseFile notADatabase("Sector data starts here...\r\n1 1 2 -1 0\r\n");
  const DatabaseFile damaged(
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\nSector data starts here...\r\n"
      "1 1 2 -1 0\r\n2 1 x -1 0\r\n");
  // The folder and the sample in it are real, which gives two further failures without making
  // files: opening a directory, and a path that goes on through an ordinary file.
  const std::string folder = std::string(HALCYRA_SOURCE_DIR) + "/examples";
  struct Case {
    std::string name;
    std::string line;
  };
  const Case cases[] = {
      {"/no/such/database.txt", "halcyra-chart: /no/such/database.txt: no such file"},
      {folder, "halcyra-chart: " + folder + ": is a directory"},
      // Any other reason the system gives, in its words.
      {folder + "/sample.txt/x", "halcyra-chart: " + folder + "/sample.txt/x: Not a directory"},
      {notADatabase.name(), "halcyra-chart: " + notADatabase.name() + ": not a database"},
      {damaged.name(), "halcyra-chart: " + damaged.name() +
                           ": damaged: not a number in the database file at line 7"},
  };
  for (const Case& c : cases) {
    // The rest of the command line is well formed, so the failure can come from the database and
    // not from the arguments.
    const ChartResult result = Chart({"course", c.name, "1", "2"});
    EXPECT_EQ(result.exitCode, ChartExitError) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_TRUE(result.err.starts_with(c.line)) << result.err;
    // Exactly one line break means the reason stands alone: unlike a mistake on the command line,
    // a bad database brings no usage after it.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

TEST(ChartProgramTest, WarningsOfTheReaderGoToStandardErrorAndTheAnswerStands) {
  // Sector 1 lists two warps, to 0 and to 2. No sector has the number 0, so that warp is refused
  // with a warning while the warp to 2 is kept, and the course asked for below needs just that
  // one.
  const DatabaseFile database(
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\nSector data starts here...\r\n"
      "1 2 0 2 -1 0\r\n2 1 1 -1 0\r\n");
  const ChartResult result = Chart({"course", database.name(), "1", "2", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  // Compares the whole of standard error: one bad warp gives one warning, and nothing of it may
  // reach standard output, where it would spoil the JSON parsed next.
  EXPECT_EQ(result.err, "halcyra-chart: " + database.name() + ": bad data for sector 1\n");
  EXPECT_EQ(Json::parse(result.out)["sectors"], Json::parse("[1, 2]"));
}

TEST(ChartProgramTest, CourseAnswersInTextAndJson) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  ChartResult result = Chart({"course", db, "1", "4"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_EQ(result.out, "Course from 1 to 4: 3 warps, 1 shortest course\n1 > 2 > 3 > 4\n");

  // The warp from 3 to 4 is one-way and 4 is unexplored, so nothing leads back. That is an answer
  // and not an error: it goes to standard output with its own exit code.
  result = Chart({"course", db, "4", "1"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(result.out, "No known course from 4 to 1.\n");

  result = Chart({"course", db, "4", "1", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  // Without a course the length is null and not 0, because 0 is a real length, that of a course
  // from a sector to itself. The other keys stay in place with empty values, so a reader of the
  // JSON finds the same shape either way.
  EXPECT_EQ(Json::parse(result.out),
            Json::parse(R"({"from": 4, "to": 1, "avoid": [], "length": null, "sectors": [],
                            "shortest_courses": 0, "shortest_courses_saturated": false})"));
  EXPECT_EQ(result.err, "");
}

// FROM and TO are where the course starts and ends: --avoid never keeps a
// course from them, and names only what lies between.
TEST(ChartProgramTest, AvoidHoldingFromOrToLeavesThemOut) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  // Of 3, 1 and 5, the first two are the ends of the course and drop out, which leaves [5] in the
  // answer and the course through 2 untouched.
  const ChartResult result = Chart({"course", db, "1", "3", "--avoid", "3,1,5", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  const Json answer = Json::parse(result.out);
  EXPECT_EQ(answer["avoid"], Json::parse("[5]"));
  EXPECT_EQ(answer["sectors"], Json::parse("[1, 2, 3]"));

  // Sector 2 is the one way from 1 to 3, so avoiding it leaves no course, and the text names what
  // was avoided to show why.
  const ChartResult text = Chart({"course", db, "1", "3", "--avoid", "2"});
  EXPECT_EQ(text.exitCode, ChartExitNothing);
  EXPECT_EQ(text.out, "No known course from 1 to 3 avoiding 2.\n");
}

TEST(ChartProgramTest, SectorDescribesKnownAndNeverSeenSectors) {
  const DatabaseFile database(Small);
  // The three sectors cover three states of knowledge: 2 is explored, 4 is known just from the
  // warp that 3 has to it, and 999 appears nowhere. The answer still counts as found, though
  // nothing is known of the last.
  const ChartResult result = Chart({"sector", database.name(), "2", "4", "999"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_EQ(result.out,
            "Sctr: 2  port BSB F: 600   0 % O: 800   0 % E:  70   0 % meet here\n"
            "  warps out: 1 3\n"
            "  warps in:  1 3\n"
            "  to the Star Dock: 1 warp; from the Star Dock: 1 warp\n"
            "\n"
            "Sctr: 4  Unexplored sector\n"
            "  warps out: unknown (unexplored)\n"
            "  warps in:  3\n"
            "  to the Star Dock: no known course; from the Star Dock: 1 warp\n"
            "\n"
            "Sctr:999 Unexplored sector\n"
            "  never seen: nothing is known of this sector\n");

  const Json answer = Json::parse(Chart({"sector", database.name(), "3", "999", "--json"}).out);
  EXPECT_EQ(answer["star_dock"], 3);
  const Json& dock = answer["sectors"][0];
  EXPECT_EQ(dock["marks"], Json::parse(R"(["space_lane", "star_dock"])"));
  EXPECT_EQ(dock["port_class"], "HFS");
  // The dock is 0 warps from itself. This must stay distinct from the null expected below for a
  // sector with no known course to it.
  EXPECT_EQ(dock["to_star_dock"], 0);
  EXPECT_EQ(dock["warps_out"], Json::parse("[2, 4]"));
  const Json& unseen = answer["sectors"][1];
  EXPECT_EQ(unseen["seen"], false);
  EXPECT_TRUE(unseen["to_star_dock"].is_null());
  EXPECT_TRUE(unseen["note"].is_null());
}

// An explored sector whose every warp the reader refused has none to show,
// and says so rather than leaving its line unfinished.
TEST(ChartProgramTest, SectorWithEveryWarpRefusedHasNoneKnown) {
  // The single warp of sector 1 leads to -5 and is refused. Sector 2 has a warp to 1 in its own
  // record, which is why "warps in" still shows 2.
  const DatabaseFile database(std::string(testing::EmptyDatabaseHead) +
                              "1 1 -5 -1 0\r\n2 1 1 -1 0\r\n");
  const ChartResult result = Chart({"sector", database.name(), "1"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  EXPECT_EQ(result.out,
            "Sctr: 1  dead end (1)\n"
            "  warps out: none known\n"
            "  warps in:  2\n"
            "  Star Dock: not known\n");
  EXPECT_NE(result.err.find("bad data for sector 1"), std::string::npos) << result.err;
}

TEST(ChartProgramTest, NearestListsByLengthAndLimits) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  ChartResult result = Chart({"nearest", db, "1", "--buys", "o"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  // The start itself counts, at length 0. Of the other ports, 2 sells O, 3 is the Star Dock and 5
  // buys O but cannot be reached, so 1 stands alone. The good is given as a small o and shown as a
  // capital.
  EXPECT_EQ(result.out,
            "Nearest to 1, ports that buy O:\n"
            "Length  Sector  Class  Trading\n"
            "     0       1  SBB    F:   1000  10%  O:    300  20%  E:     50  30%\n");

  // --limit 0 shows every match.
  result = Chart({"nearest", db, "1", "--port", "HFS", "--limit", "0", "--json"});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  // The match object repeats just the criteria given. Trading is null because the database has no
  // port figures for sector 3.
  EXPECT_EQ(
      Json::parse(result.out),
      Json::parse(R"({"from": 1, "match": {"port": "HFS"}, "avoid": [], "limit": 0, "found": 1,
                            "sectors": [{"sector": 3, "length": 2, "port_class": "HFS",
                                         "trading": null}]})"));

  result = Chart({"nearest", db, "1", "--unexplored", "--limit", "1"});
  EXPECT_EQ(result.out,
            "Nearest to 1, unexplored sectors:\nLength  Sector  Class  Trading\n"
            "     3       4  -\n");

  // 5 is a port, but out of reach.
  result = Chart({"nearest", db, "1", "--port", "0"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  // Class 0 is a valid choice, not a missing one, and is shown by its letters BBB.
  EXPECT_EQ(result.out, "Nearest to 1, ports of class BBB: none with a known course.\n");
}

TEST(ChartProgramTest, PairsAnswerAndSayWhenThereAreNone) {
  const DatabaseFile database(Small);
  const std::string db = database.name();
  ChartResult result = Chart({"pairs", db});
  EXPECT_EQ(result.exitCode, ChartExitAnswered);
  // Sector 1 sells F, which 2 buys: the smaller of 1000 and 600 is 600. Sector 2 sells O, which 1
  // buys: the smaller of 800 and 300 is 300. The pair is ranked by the lesser of the two, 300.
  // Both buy E, so it has no part in the trade.
  EXPECT_EQ(result.out,
            "Trade pairs, the best first:\n"
            "Amount   Pair         Classes  First sells        Second sells\n"
            "   300     1 <> 2     SBB BSB  F   600            O   300\n");
  result = Chart({"pairs", db, "--json", "--limit", "0"});
  EXPECT_EQ(Json::parse(result.out),
            Json::parse(R"({"min_amount": 0, "limit": 0, "found": 1, "pairs": [{"amount": 300,
              "first": {"sector": 1, "port_class": "SBB"},
              "second": {"sector": 2, "port_class": "BSB"},
              "first_sells": [{"good": "F", "amount": 600}],
              "second_sells": [{"good": "O", "amount": 300}]}]})"));
  // One more than the 300 of the single pair, so the least amount shuts it out, and the message
  // repeats the limit that did so.
  result = Chart({"pairs", db, "--min-amount", "301"});
  EXPECT_EQ(result.exitCode, ChartExitNothing);
  EXPECT_EQ(result.out, "No trade pairs trading at least 301.\n");
}

// Counts the limit: only the first `limit` of what is asked are shown.
TEST(ChartProgramTest, LimitsOnTheSample) {
  const std::string sample = testing::SamplePath();
  for (const char* limit : {"1", "7"}) {
    const Json pairs = Json::parse(Chart({"pairs", sample, "--limit", limit, "--json"}).out);
    EXPECT_EQ(pairs["pairs"].size(), std::stoul(limit));
    // The count found is taken before the limit is applied, so it stays above 7 even when 1 or 7
    // pairs are shown. It also proves that the limit cut something off.
    EXPECT_GT(pairs["found"].get<int>(), 7);
  }
  const Json all = Json::parse(Chart({"pairs", sample, "--limit", "0", "--json"}).out);
  EXPECT_EQ(all["pairs"].size(), all["found"].get<std::size_t>());
  // Starts at 1 so that each pair is compared with the one before it. Equal amounts may follow
  // each other.
  for (std::size_t i = 1; i < all["pairs"].size(); ++i) {
    EXPECT_GE(all["pairs"][i - 1]["amount"], all["pairs"][i]["amount"]);
  }
}

// The course lengths of the program are the plain breadth-first distances.
TEST(ChartProgramTest, CoursesOnTheSampleAreBreadthFirstDistances) {
  const std::string sample = testing::SamplePath();
  // The same file is loaded a second time and searched by the fixture's plain search, so the
  // program's answers are checked against lengths it did not work out itself.
  const auto universe = testing::UniverseFromDatabase(testing::ReadFileBytes(sample));
  const auto warps = testing::PlainWarps(*universe);
  for (const int from : {1, 787, 42}) {
    const std::vector<int> distance = testing::PlainDistances(warps, from);
    for (const int to : {1, 50, 333, 787, 1000}) {
      const ChartResult result =
          Chart({"course", sample, std::to_string(from), std::to_string(to), "--json"});
      const Json answer = Json::parse(result.out);
      // The plain search marks a sector it cannot reach with -1, which the program must turn into
      // the "nothing found" exit code and a null length.
      if (distance[to] == -1) {
        EXPECT_EQ(result.exitCode, ChartExitNothing);
        EXPECT_TRUE(answer["length"].is_null());
      } else {
        EXPECT_EQ(result.exitCode, ChartExitAnswered);
        EXPECT_EQ(answer["length"], distance[to]) << from << " to " << to;
        // A course lists both of its ends, so it has one sector more than warps: 10 warps from 1
        // to 787 pass 11 sectors, and a course from 1 to 1 has length 0 and one sector.
        EXPECT_EQ(answer["sectors"].size(), static_cast<std::size_t>(distance[to] + 1));
      }
    }
  }
  // The exact path can be pinned because there is just one shortest course; with several, the
  // choice among them would matter too.
  EXPECT_EQ(Chart({"course", sample, "1", "787"}).out,
            "Course from 1 to 787: 10 warps, 1 shortest course\n"
            "1 > 621 > 423 > 791 > 261 > 427 > 580 > 303 > 776 > 547 > 787\n");
}

// Nearest and sector on the sample agree with plain breadth-first distances.
TEST(ChartProgramTest, NearestAndSectorOnTheSampleAreBreadthFirstDistances) {
  const std::string sample = testing::SamplePath();
  const auto universe = testing::UniverseFromDatabase(testing::ReadFileBytes(sample));
  const auto warps = testing::PlainWarps(*universe);
  const std::vector<int> fromOne = testing::PlainDistances(warps, 1);
  int reachable = 0;
  for (int s = 1; s <= MaxSector; ++s) {
    // The condition before the question mark is taken as a whole, so a sector adds 1 if it is both
    // reachable and of class 2, the number of BSB. Sector 1 itself, at distance 0, would count.
    reachable += fromOne[s] != -1 && universe->sectors[s].portClass == 2 ? 1 : 0;
  }
  const Json nearest =
      Json::parse(Chart({"nearest", sample, "1", "--port", "BSB", "--limit", "0", "--json"}).out);
  EXPECT_EQ(nearest["found"], reachable);
  // Stops the test on a wrong count, because the loop below checks just the entries that are there
  // and would not notice a missing one.
  ASSERT_EQ(nearest["sectors"].size(), static_cast<std::size_t>(reachable));
  int previous = 0;
  for (const Json& entry : nearest["sectors"]) {
    const int sector = entry["sector"];
    EXPECT_EQ(entry["length"], fromOne[sector]) << sector;
    EXPECT_EQ(entry["port_class"], "BSB") << sector;
    // Lengths may repeat but must not fall, which is what "nearest first" means here. Starting
    // previous at 0 lets the first entry have any length.
    EXPECT_GE(entry["length"].get<int>(), previous) << sector;
    previous = entry["length"];
  }

  const int dock = universe->spaceDock;
  const std::vector<int> fromDock = testing::PlainDistances(warps, dock);
  const Json sectors = Json::parse(Chart({"sector", sample, "1", "42", "50", "--json"}).out);
  for (const Json& entry : sectors["sectors"]) {
    const int sector = entry["sector"];
    // Warps can be one-way, so the distance to the dock is not the distance from it. One search
    // from the dock serves all entries for the way out, but the way in needs a search from each
    // sector.
    const int toDock = testing::PlainDistances(warps, sector)[dock];
    EXPECT_EQ(entry["to_star_dock"], toDock == -1 ? Json(nullptr) : Json(toDock)) << sector;
    EXPECT_EQ(entry["from_star_dock"],
              fromDock[sector] == -1 ? Json(nullptr) : Json(fromDock[sector]))
        << sector;
  }
}

// A stream that refuses every write, as a full disk does.
class FullBuffer : public std::streambuf {
 protected:
  // Reached when a single character is written, as this buffer has no room of its own. Returning
  // eof makes the stream record the failure.
  int overflow(int) override { return traits_type::eof(); }
  // Reports that none of the characters were taken, which fails writes of whole strings. Both
  // overrides are needed, since a stream may write either way.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(ChartProgramTest, AFailedWriteIsAnError) {
  const DatabaseFile database(Small);
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"export", database.name()}, {"course", database.name(), "1", "2"}, {"--help"}}) {
    // Made anew for each command line, together with its stream, because a stream that has failed
    // stays failed and would carry over to the next turn.
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    // Each of these command lines succeeds on a working stream, so the error code here comes from
    // the failed write, which must override the code of the answer.
    EXPECT_EQ(RunChart(arguments, out, err), ChartExitError) << arguments[0];
    EXPECT_EQ(err.str(), "halcyra-chart: write error on standard output\n") << arguments[0];
  }
}

}  // namespace
}  // namespace halcyra
