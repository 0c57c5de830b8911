// merge and diff as a player runs them: the files named, the answers, the
// exit codes, and the merged database on disk.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::Json;

// The parts of a database file, to be edited by a test and written out.
struct DatabaseParts {
  // 0 stands for a dock that is not known: diff shows it as "unknown".
  int dock = 0;
  std::vector<std::string> notes;    // "sector text"
  // The sector, then amounts, percents and second amounts, each three in the order F, O, E. The
  // second amounts may be left out, as in "1 5 5 5" below, which has no percents either.
  std::vector<std::string> ports;    // whole port lines
  // The sector, the number of warps, the warps, the port class (-1 for no port) and the flags. "3
  // 2 1 4 2 0" is sector 3 with two warps, to 1 and 4, port class 2 (BSB) and no flags.
  std::vector<std::string> sectors;  // whole sector lines

  // Builds the file from the parts in the order the format has them. The counts of notes and ports
  // come from the vectors, so an edit cannot leave them out of step; the sector lines have no
  // count and run to the end.
  std::string Text() const {
    std::string text = "::Corvantis Data file::\r\nSpace Dock: " + std::to_string(dock) + "\r\n";
    text += std::to_string(notes.size()) + "\r\n";
    for (const std::string& note : notes) {
      const std::string sector = note.substr(0, note.find(' '));
      // Pads the sector number to five columns: "3 the note of 3" gets four spaces in front. The
      // number may have at most five digits, as the subtraction is unsigned.
      text += std::string(5 - sector.size(), ' ') + note + "\r\n";
    }
    text += std::to_string(ports.size()) + "\r\n";
    for (const std::string& port : ports) text += port + "\r\n";
    text += "Sector data starts here...\r\n";
    for (const std::string& sector : sectors) text += sector + "\r\n";
    return text;
  }

  // Replaces the line that starts with `start ` (a sector line), or adds it.
  void SetSector(const std::string& line) {
    // The space is kept in the start so that sector 1 does not match the line of sector 10. The
    // line must therefore contain a space.
    const std::string start = line.substr(0, line.find(' ') + 1);
    for (std::string& sector : sectors) {
      if (sector.starts_with(start)) {
        sector = line;
        return;
      }
    }
    // A new sector goes to the end whatever its number, so sector 5 comes after 10 in the file.
    // The tests thus also cover sector lines out of order.
    sectors.push_back(line);
  }
};

// Replaces an earlier file of that name in the current folder. The stream is a temporary, closed
// at the end of the statement, so the text is on disk before a command reads it.
void WriteText(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// Lists the current folder, so that a test can show that a failed merge left no extra file behind.
// Sorted, because directory_iterator gives no fixed order.
std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The common starting point of the tests: six sectors, with no line for sector 5, which leaves it
// free to be explored by an edit. Sectors 3 and 4 are joined both ways, and both have notes. The
// expected texts and counts below depend on these lines.
DatabaseParts BaseDatabase() {
  DatabaseParts base;
  base.dock = 10;
  base.notes = {"3 the note of 3", "4 a note, \"quoted\""};
  base.ports = {"3 100 200 300 10 20 30 400 500 600"};
  base.sectors = {"1 2 2 3 -1 0", "2 1 1 -1 0", "3 2 1 4 2 0",
                  "4 1 3 -1 1",   "6 1 1 -1 4", "10 1 1 8 128"};
  return base;
}

// Each case edits a fresh copy of the base and gives the full text that diff must print. An empty
// text means that the databases count as the same, which also decides the exit code and the "same"
// field of the JSON answer.
TEST(DiffCommand, ListsEveryKindOfChangeInSectorOrder) {
  struct Case {
    const char* name;
    std::function<void(DatabaseParts&)> edit;
    std::string changes;  // the text answer
  };
  const Case cases[] = {
      {"nothing", [](DatabaseParts&) {}, ""},
      {"the same warps in another order", [](DatabaseParts& d) { d.SetSector("1 2 3 2 -1 0"); },
       ""},
      {"a warp listed twice, the note mark",
       [](DatabaseParts& d) {
         // The warps 2, 3, 2 are the same set as 2, 3, so the repeat is no change. Clearing flag 1
         // of sector 4 is none either, as its note is still there.
         d.SetSector("1 3 2 3 2 -1 0");
         d.SetSector("4 1 3 -1 0");
       },
       ""},
      {"newly explored", [](DatabaseParts& d) { d.SetSector("5 1 1 -1 0"); },
       "sector 5: newly explored\nsector 5: warp 5 -> 1 added\n"},
      {"no longer explored", [](DatabaseParts& d) { d.SetSector("6 0 -1 4"); },
       "sector 6: no longer explored\nsector 6: warp 6 -> 1 removed\n"},
      {"a warp added one way", [](DatabaseParts& d) { d.SetSector("2 2 1 3 -1 0"); },
       "sector 2: warp 2 -> 3 added\n"},
      {"a warp added both ways, listed at the lower sector",
       [](DatabaseParts& d) {
         // Sector 4 is edited first, yet the pair must be reported once, at sector 2, and not
         // again at sector 4.
         d.SetSector("4 2 3 2 -1 1");
         d.SetSector("2 2 1 4 -1 0");
       },
       "sector 2: warp 2 <-> 4 added\n"},
      {"a warp removed both ways, another added",
       [](DatabaseParts& d) {
         // Sector 3 loses its warp to 4, and sector 4 loses the one to 3 and gains one to 1.
         // Sector 1 has no warp to 4, so the new warp is shown as one way.
         d.SetSector("3 1 1 2 0");
         d.SetSector("4 1 1 -1 1");
       },
       "sector 3: warp 3 <-> 4 removed\nsector 4: warp 4 -> 1 added\n"},
      {"port class", [](DatabaseParts& d) { d.SetSector("3 2 1 4 5 0"); },
       "sector 3: port class BSB -> SBS\n"},
      {"a port built", [](DatabaseParts& d) { d.SetSector("2 1 1 8 0"); },
       "sector 2: port class no port -> HFS\n"},
      {"port figures", [](DatabaseParts& d) { d.ports = {"3 100 250 300 10 20 35 400 500 -600"}; },
       "sector 3: port O amount 200 -> 250\nsector 3: port E percent 30 -> 35\n"
       "sector 3: port E second_amount 600 -> -600\n"},
      {"port figures added and removed", [](DatabaseParts& d) { d.ports = {"1 5 5 5"}; },
       "sector 1: port figures added\nsector 3: port figures removed\n"},
      {"marks", [](DatabaseParts& d) { d.SetSector("6 1 1 -1 12"); },
       "sector 6: marks fighters (flags 4) -> space_lane,fighters (flags 12)\n"},
      {"notes added, changed and removed",
       [](DatabaseParts& d) {
         // The note of sector 4 is removed by leaving it out. Quotes inside a note appear
         // unescaped in the text answer.
         d.notes = {"1 new, with \"quotes\"", "3 the note of 3 changed"};
       },
       "sector 1: note added: \"new, with \"quotes\"\"\n"
       "sector 3: note changed: \"the note of 3\" -> \"the note of 3 changed\"\n"
       "sector 4: note removed: \"a note, \"quoted\"\"\n"},
      {"the Star Dock moved", [](DatabaseParts& d) { d.dock = 6; }, "Star Dock moved: 10 -> 6\n"},
      {"the Star Dock forgotten", [](DatabaseParts& d) { d.dock = 0; },
       "Star Dock moved: 10 -> unknown\n"},
  };
  const testing::ScratchFolder folder;
  WriteText("old.txt", BaseDatabase().Text());
  for (const Case& c : cases) {
    // Starts again from the base, so that no edit carries over into the next case.
    DatabaseParts changed = BaseDatabase();
    c.edit(changed);
    WriteText("new.txt", changed.Text());
    const ChartResult diff = Chart({"diff", "old.txt", "new.txt"});
    EXPECT_EQ(diff.out, c.changes) << c.name;
    // Differences are not an error: they give ChartExitNothing, which keeps ChartExitError for
    // trouble alone.
    EXPECT_EQ(diff.exitCode, c.changes.empty() ? ChartExitAnswered : ChartExitNothing) << c.name;
    const ChartResult json = Chart({"diff", "old.txt", "new.txt", "--json"});
    EXPECT_EQ(json.exitCode, diff.exitCode) << c.name;
    const Json document = Json::parse(json.out);
    EXPECT_EQ(document["same"], c.changes.empty()) << c.name;
    // The text answer has one line for each change, so its line ends give the number of entries
    // the JSON answer must have.
    EXPECT_EQ(document["changes"].size(),
              static_cast<std::size_t>(std::count(c.changes.begin(), c.changes.end(), '\n')))
        << c.name;
  }
}

TEST(DiffCommand, JsonNamesEachChangesFigures) {
  const testing::ScratchFolder folder;
  WriteText("old.txt", BaseDatabase().Text());
  DatabaseParts changed = BaseDatabase();
  // These two edits make one warp in both directions, between 2 and 4, and must give a single
  // change.
  changed.SetSector("2 2 1 4 -1 0");
  changed.SetSector("4 2 3 2 -1 1");
  changed.ports = {"3 100 250 300 10 20 30 400 500 600"};
  changed.notes = {"3 the note of 3 changed", "4 a note, \"quoted\""};
  WriteText("new.txt", changed.Text());
  const ChartResult diff = Chart({"diff", "old.txt", "new.txt", "--json"});
  ASSERT_EQ(diff.exitCode, ChartExitNothing) << diff.err;
  const Json changes = Json::parse(diff.out)["changes"];
  // Four edits give three changes, since the two warps are one. Stops the test here on a wrong
  // count, before the entries are indexed.
  ASSERT_EQ(changes.size(), 3u);
  // The order is part of what is checked: by sector, and within sector 3 the port figure before
  // the note.
  EXPECT_EQ(changes[0], Json::parse(R"({"sector": 2, "change": "warp_added", "to": 4,
                                        "both_ways": true})"));
  EXPECT_EQ(changes[1], Json::parse(R"({"sector": 3, "change": "port_figure", "good": "O",
                                        "figure": "amount", "from": 200, "to": 250})"));
  EXPECT_EQ(changes[2], Json::parse(R"({"sector": 3, "change": "note_changed",
                                        "from": "the note of 3",
                                        "to": "the note of 3 changed"})"));
}

TEST(DiffCommand, TroubleExitsTwo) {
  const testing::ScratchFolder folder;
  WriteText("old.txt", BaseDatabase().Text());
  WriteText("junk.txt", "not a database\r\n");
  // One file too few, a file that does not exist, a file that is no database, and one file too
  // many. All must leave standard output empty, so that trouble cannot be taken for an answer.
  const std::vector<std::vector<std::string>> lines = {
      {"diff", "old.txt"},
      {"diff", "old.txt", "missing.txt"},
      {"diff", "junk.txt", "old.txt"},
      {"diff", "old.txt", "old.txt", "old.txt"},
  };
  for (const auto& line : lines) {
    const ChartResult diff = Chart(line);
    EXPECT_EQ(diff.exitCode, ChartExitError) << line.back();
    EXPECT_EQ(diff.out, "") << line.back();
    EXPECT_NE(diff.err, "") << line.back();
  }
}

// Without a size, databases that name different highest sectors are all
// read at the largest one, so that what lies above 1000 is compared and
// merged rather than refused.
TEST(DiffCommand, DatabasesOfDifferentSizesAreReadAtTheLargest) {
  const testing::ScratchFolder folder;
  DatabaseParts larger = BaseDatabase();
  // The one sector above 1000, with a warp down to sector 1, so that both the sector and its warp
  // have to appear in the answer.
  larger.SetSector("5000 1 1 -1 0");
  WriteText("old.txt", BaseDatabase().Text());
  WriteText("new.txt", larger.Text());
  const ChartResult diff = Chart({"diff", "old.txt", "new.txt"});
  EXPECT_EQ(diff.exitCode, ChartExitNothing) << diff.err;
  EXPECT_EQ(diff.out, "sector 5000: newly explored\nsector 5000: warp 5000 -> 1 added\n");
  EXPECT_NE(diff.err.find("new.txt: no size given: read as a universe of 5000 sectors"),
            std::string::npos)
      << diff.err;
  // old.txt comes last and knows nothing of sector 5000; the merge must keep that sector all the
  // same, which the empty diff below shows.
  const ChartResult merge = Chart({"merge", "new.txt", "old.txt", "-o", "merged.txt"});
  EXPECT_EQ(merge.exitCode, ChartExitAnswered) << merge.err;
  EXPECT_EQ(Chart({"diff", "new.txt", "merged.txt"}).out, "");
  // Given a size, it holds for every file.
  const ChartResult sized = Chart({"diff", "old.txt", "new.txt", "--sectors", "1000"});
  // Sector 5000 lies outside the given size, so no difference is left to print; the hint on
  // standard error is what tells the player.
  EXPECT_EQ(sized.out, "");
  EXPECT_NE(sized.err.find("hint:"), std::string::npos) << sized.err;
}

class MergeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseParts older = BaseDatabase();
    DatabaseParts newer = BaseDatabase();
    newer.SetSector("1 2 3 2 -1 0");  // the same warps
    newer.SetSector("5 1 6 -1 0");    // newly explored
    newer.notes = {"3 newer note of 3"};
    WriteText("older.txt", older.Text());
    WriteText("newer.txt", newer.Text());
    DatabaseParts other = BaseDatabase();
    other.dock = 6;
    other.SetSector("2 2 1 6 -1 0");
    WriteText("other.txt", other.Text());
  }

  // Constructed before SetUp runs, so the files written there land in the scratch folder.
  const testing::ScratchFolder folder_;
};

TEST_F(MergeCommandTest, WithoutConflictWritesTheDatabaseAndExitsZero) {
  const ChartResult merge = Chart({"merge", "older.txt", "newer.txt", "-o", "merged.txt"});
  EXPECT_EQ(merge.err, "");
  EXPECT_EQ(merge.exitCode, ChartExitAnswered);
  // newer.txt has the six sectors of older.txt and sector 5, and wins all seven as the file given
  // last. The differing notes of sector 3 do not count as a conflict, nor does the other order of
  // sector 1's warps.
  EXPECT_EQ(merge.out,
            "older.txt: 6 sectors given, 0 won\n"
            "newer.txt: 7 sectors given, 7 won\n"
            "merged into merged.txt: 7 sectors (7 explored), 1 ports, 2 notes, Star Dock 10; 0 "
            "conflicts\n");
  // Only what the older file alone knew: its note of sector 4.
  const ChartResult diff = Chart({"diff", "newer.txt", "merged.txt"});
  EXPECT_EQ(diff.out, "sector 4: note added: \"a note, \"quoted\"\"\n");
  EXPECT_EQ(Chart({"diff", "merged.txt", "merged.txt"}).exitCode, ChartExitAnswered);
}

TEST_F(MergeCommandTest, ConflictsAreReportedTheResultWrittenAndTheExitOne) {
  // newer.txt is given last and wins, although SetUp writes other.txt to disk after it.
  const ChartResult merge =
      Chart({"merge", "other.txt", "older.txt", "newer.txt", "-o", "merged.txt"});
  EXPECT_EQ(merge.exitCode, ChartExitNothing) << merge.err;
  // The winner's warps are taken whole, not joined with 6. older.txt also has (1), so it is not
  // named among the losers.
  EXPECT_NE(merge.out.find("conflict: sector 2 warps: newer.txt (1) won over other.txt (1 6)\n"),
            std::string::npos)
      << merge.out;
  EXPECT_NE(merge.out.find("conflict: Star Dock: newer.txt (10) won over other.txt (6)\n"),
            std::string::npos)
      << merge.out;
  EXPECT_NE(merge.out.find("; 2 conflicts\n"), std::string::npos) << merge.out;
  // The merged file differs from newer.txt by the note of sector 4. This exit code also shows that
  // the file was written and can be read, as a missing one would give ChartExitError.
  EXPECT_EQ(Chart({"diff", "newer.txt", "merged.txt"}).exitCode, ChartExitNothing);

  const ChartResult json =
      Chart({"merge", "other.txt", "older.txt", "newer.txt", "-o", "merged.txt", "--json"});
  EXPECT_EQ(json.exitCode, ChartExitNothing);
  const Json document = Json::parse(json.out);
  // other.txt gives six sectors, and newer.txt, given later, has all of them too, so none is won.
  EXPECT_EQ(document["inputs"][0], Json::parse(R"({"file": "other.txt", "sectors_given": 6,
                                                   "sectors_won": 0})"));
  EXPECT_EQ(document["conflicts"][0], Json::parse(R"({"kind": "warps", "sector": 2,
      "winner": {"file": "newer.txt", "warps": [1]},
      "others": [{"file": "other.txt", "warps": [1, 6]}]})"));
  EXPECT_EQ(document["conflicts"][1]["kind"], "star_dock");
  EXPECT_EQ(document["totals"]["conflicts"], 2);
  EXPECT_EQ(document["totals"]["star_dock"], 10);
  EXPECT_EQ(document["output"], "merged.txt");
  EXPECT_EQ(document["menu_refuses"], Json::parse(R"({"notes": 0, "ports": 0})"));
}

TEST_F(MergeCommandTest, TroubleWritesNothingAndExitsTwo) {
  // An earlier output whose bytes must survive the failing merges below.
  WriteText("merged.txt", "an earlier file");
  WriteText("junk.txt", "not a database\r\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // The failures come at different stages: the words of the command, reading an input, creating
  // the output, and writing it. /dev/full can be opened but fails on writing, which the missing
  // folder cannot show.
  const Case cases[] = {
      {{"merge", "older.txt", "-o", "merged.txt"}, "DATABASE"},
      {{"merge", "older.txt", "newer.txt"}, "--output is required"},
      {{"merge", "older.txt", "missing.txt", "-o", "merged.txt"}, "missing.txt: no such file"},
      {{"merge", "junk.txt", "newer.txt", "-o", "merged.txt"}, "junk.txt: not a database"},
      {{"merge", "older.txt", "newer.txt", "-o", "no/such/folder/x.txt"},
       "cannot create the database file no/such/folder/x.txt"},
      {{"merge", "older.txt", "newer.txt", "-o", "/dev/full"},
       "write error on the database file /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    const ChartResult merge = Chart(c.arguments);
    EXPECT_EQ(merge.exitCode, ChartExitError) << c.reason;
    EXPECT_EQ(merge.out, "") << c.reason;
    EXPECT_NE(merge.err.find(c.reason), std::string::npos) << merge.err;
  }
  // Checked once after the loop, as no case may touch the file. The list of the folder then shows
  // that no temporary file stayed behind.
  EXPECT_EQ(testing::ReadFileBytes("merged.txt"), "an earlier file");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"junk.txt", "merged.txt", "newer.txt",
                                                       "older.txt", "other.txt"}));
}

TEST_F(MergeCommandTest, AReadOnlyOutputIsReplacedOnlyWithForce) {
  WriteText("merged.txt", "kept");
  ::chmod("merged.txt", 0444);
  const ChartResult kept = Chart({"merge", "older.txt", "newer.txt", "-o", "merged.txt"});
  // Permission bits do not stop root, so for root the first merge may succeed. The refusal is then
  // checked only if it happened.
  if (::geteuid() != 0 || kept.exitCode == ChartExitError) {
    EXPECT_EQ(kept.exitCode, ChartExitError);
    EXPECT_NE(kept.err.find("--force"), std::string::npos) << kept.err;
    EXPECT_EQ(testing::ReadFileBytes("merged.txt"), "kept");
  }
  const ChartResult forced =
      Chart({"merge", "older.txt", "newer.txt", "-o", "merged.txt", "--force"});
  EXPECT_EQ(forced.exitCode, ChartExitAnswered) << forced.err;
  // The heading shows that a database has taken the place of "kept".
  EXPECT_TRUE(testing::ReadFileBytes("merged.txt").starts_with("::Corvantis Data file::\r\n"));
}

TEST_F(MergeCommandTest, SaysHowManyNotesAndPortsTheMenuProgramWouldRefuse) {
  DatabaseParts first;
  DatabaseParts second;
  // The sectors of the two files do not overlap, so nothing is merged away: twice MaxNotes gives
  // 80 notes, and MaxNotes is thus 40. One file alone stays within that limit.
  for (int k = 1; k <= MaxNotes; ++k) {
    first.notes.push_back(std::to_string(k) + " first");
    second.notes.push_back(std::to_string(500 + k) + " second");
  }
  // 1 to 300 and 501 to 800 add up to 600 ports. With 180 refused, the menu program takes 420,
  // more than the 300 of either file.
  for (int k = 1; k <= 300; ++k) {
    first.ports.push_back(std::to_string(k) + " 1 2 3");
    second.ports.push_back(std::to_string(500 + k) + " 1 2 3");
  }
  WriteText("first.txt", first.Text());
  WriteText("second.txt", second.Text());
  const ChartResult merge = Chart({"merge", "first.txt", "second.txt", "-o", "merged.txt"});
  // What the menu program would refuse is a remark about the result, not a failure of the merge.
  EXPECT_EQ(merge.exitCode, ChartExitAnswered) << merge.err;
  EXPECT_NE(merge.out.find("it would refuse 40 notes and 180 ports of merged.txt\n"),
            std::string::npos)
      << merge.out;
  const Json document =
      Json::parse(Chart({"merge", "first.txt", "second.txt", "-o", "merged.txt", "--json"}).out);
  EXPECT_EQ(document["menu_refuses"], Json::parse(R"({"notes": 40, "ports": 180})"));
  EXPECT_EQ(document["totals"]["notes"], 80);
  // Every note and port is in the file, for a larger universe to read.
  const std::string merged = testing::ReadFileBytes("merged.txt");
  // Looks for the counts as whole lines, the form in which the file gives the number of notes and
  // then of ports.
  EXPECT_NE(merged.find("\r\n80\r\n"), std::string::npos);
  EXPECT_NE(merged.find("\r\n600\r\n"), std::string::npos);
}

TEST_F(MergeCommandTest, AFullDiskLeavesTheEarlierFileWhole) {
  // Large enough to pass the file size limit below.
  const std::string big = testing::GeneratedDatabase(7);
  WriteText("big.txt", big);
  WriteText("merged.txt", "an earlier file");
  // Runs the built program in a process of its own, so that the file size limit does not bind the
  // test itself.
  testing::ProgramOptions options;
  options.program = HALCYRA_CHART_PROGRAM;
  options.arguments = {"merge", "big.txt", "older.txt", "-o", "merged.txt"};
  // A write past 4096 bytes raises SIGXFSZ, which would kill the program. With the signal ignored,
  // a setting that outlasts exec, the write fails with an error that the program can report.
  options.inChild = [] {
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
  };
  const testing::ProcessEnd end = testing::RunProgramToEnd(options).end;
  // The program has to end by itself with an error code, not by a signal.
  ASSERT_TRUE(end.exited);
  EXPECT_EQ(end.code, ChartExitError);
  EXPECT_EQ(testing::ReadFileBytes("merged.txt"), "an earlier file");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"big.txt", "merged.txt", "newer.txt",
                                                       "older.txt", "other.txt"}));
}

TEST(MapChanges, TheEarlierDatabaseIsReadAsAnyOther) {
  const testing::ScratchFolder folder;
  DatabaseParts older = BaseDatabase();
  // Without warps, sector 6 counts as unexplored in the old file; the base gives it one, so the
  // map must count exactly one newly explored sector.
  older.SetSector("6 0 -1 4");
  WriteText("old.txt", older.Text());
  WriteText("new.txt", BaseDatabase().Text());
  const ChartResult map = Chart({"map", "new.txt", "--changes", "old.txt", "--format", "dot"});
  EXPECT_EQ(map.exitCode, ChartExitAnswered) << map.err;
  EXPECT_NE(map.out.find("newly explored (1)"), std::string::npos);
  const ChartResult missing = Chart({"map", "new.txt", "--changes", "missing.txt"});
  EXPECT_EQ(missing.exitCode, ChartExitError);
  EXPECT_EQ(missing.out, "");
  // Compares the whole of standard error: one line, with the same reason that merge gives for a
  // missing file.
  EXPECT_EQ(missing.err, "halcyra-chart: missing.txt: no such file\n");
}

}  // namespace
}  // namespace halcyra
