// import from JSON and GraphML: exported universes back as databases, a
// graph another tool made, and bad input refused by place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "chart/exchange_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "team/team_fixture.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::HostileDatabase;
using testing::WriteText;

// Exported, imported and exported again as a database file, a database
// gives back what export writes of it, byte for byte.
void ExpectJsonRoundTrip(const std::string& database, int sectors) {
  // The same size is given to all three commands, so none works it out from the sectors named.
  const std::string size = std::to_string(sectors);
  const ChartResult json = Chart({"export", database, "--sectors", size});
  // A failed ASSERT leaves this function but not the test that called it, so the later round trips
  // still run.
  ASSERT_EQ(json.exitCode, ChartExitAnswered) << json.err;
  WriteText("export.json", json.out);
  const ChartResult imported =
      Chart({"import", "export.json", "--format", "json", "-o", "imported.txt", "--sectors", size});
  ASSERT_EQ(imported.exitCode, ChartExitAnswered) << imported.err;
  // The original is put through export as well, since import writes in the writer's own form,
  // which the file given need not have.
  const ChartResult written =
      Chart({"export", database, "--format", "database", "--sectors", size});
  // Compared inside EXPECT_TRUE, a mismatch prints the database's name instead of two whole files.
  EXPECT_TRUE(testing::ReadFileBytes("imported.txt") == written.out) << database;
}

// Exported as GraphML and imported, a database says what it said: the same
// sectors, warps, ports and notes.
void ExpectGraphmlRoundTrip(const std::string& database, int sectors) {
  const std::string size = std::to_string(sectors);
  const ChartResult graphml = Chart({"export", database, "--format", "graphml", "--sectors", size});
  ASSERT_EQ(graphml.exitCode, ChartExitAnswered) << graphml.err;
  WriteText("export.graphml", graphml.out);
  const ChartResult imported = Chart(
      {"import", "export.graphml", "--format", "graphml", "-o", "imported.txt", "--sectors", size});
  ASSERT_EQ(imported.exitCode, ChartExitAnswered) << imported.err;
  const ChartResult diff = Chart({"diff", database, "imported.txt", "--sectors", size});
  EXPECT_EQ(diff.exitCode, ChartExitAnswered) << database << ":\n" << diff.out;
  // Ports and notes come in sector order; what each holds is the same.
  const auto before = testing::ReadUniverse(testing::ReadFileBytes(database), sectors,
                                            std::make_unique<std::string>().get());
  const auto after = testing::ReadUniverse(testing::ReadFileBytes("imported.txt"), sectors,
                                           std::make_unique<std::string>().get());
  // Just the counts are compared here, because the same index may hold another sector's record in
  // the two universes.
  EXPECT_EQ(before->portCount, after->portCount);
  EXPECT_EQ(before->noteCount, after->noteCount);
  // Starts at 0 because a database may have a line for sector 0 as well.
  for (int s = 0; s <= sectors; ++s) {
    const SectorRecord& was = before->sectors[s];
    const SectorRecord& is = after->sectors[s];
    // Must stop on a mismatch: the loop over was.warpCount below reads the same slots of both
    // sectors.
    ASSERT_EQ(was.warpCount, is.warpCount) << "sector " << s;
    // Slots are numbered from 1, and their order counts: the same warps in another order would
    // fail.
    for (int j = 1; j <= was.warpCount; ++j) {
      ASSERT_EQ(was.warps[j], is.warps[j]) << "sector " << s << " slot " << j;
    }
    ASSERT_EQ(was.flags, is.flags) << "sector " << s;
    ASSERT_EQ(was.portClass, is.portClass) << "sector " << s;
  }
}

// Sizes on both sides of MaxSector are covered, as some limits, such as that on notes, hold at the
// menu's size and not above.
TEST(ImportCommand, ExportedUniversesComeBack) {
  const testing::ScratchFolder folder;
  WriteText("hostile.txt", HostileDatabase());
  ExpectJsonRoundTrip("hostile.txt", MaxSector);
  ExpectGraphmlRoundTrip("hostile.txt", MaxSector);
  // Generated with refused slots, sectors listed twice, sector 0, 8-bit
  // notes and negative figures.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    WriteText("generated.txt", testing::GeneratedDatabase(seed));
    ExpectJsonRoundTrip("generated.txt", MaxSector);
    ExpectGraphmlRoundTrip("generated.txt", MaxSector);
  }
  WriteText("large.txt", testing::GeneratedDatabase(5, 5000));
  ExpectJsonRoundTrip("large.txt", 5000);
  ExpectGraphmlRoundTrip("large.txt", 5000);
}

TEST(ImportCommand, ExportedUniversesOf20000SectorsComeBack) {
  const testing::ScratchFolder folder;
  const std::string database = std::string(HALCYRA_TEST_UNIVERSES) + "/realistic-20000.txt";
  ExpectJsonRoundTrip(database, 20000);
  ExpectGraphmlRoundTrip(database, 20000);
}

// Given no size, import sizes the universe as the reader does: to the
// highest sector the document names, with the same note, or the menu's
// 1000 sectors when it names none above.
TEST(ImportCommand, WithoutASizeTheHighestSectorNamedGivesIt) {
  const testing::ScratchFolder folder;
  WriteText("large.txt", testing::GeneratedDatabase(5, 5000));
  for (const std::string format : {"json", "graphml"}) {
    const ChartResult exported =
        Chart({"export", "large.txt", "--format", format, "--sectors", "5000"});
    ASSERT_EQ(exported.exitCode, ChartExitAnswered) << exported.err;
    WriteText("export.out", exported.out);
    const ChartResult sized =
        Chart({"import", "export.out", "--format", format, "-o", "sized.txt", "--sectors", "5000"});
    ASSERT_EQ(sized.exitCode, ChartExitAnswered) << sized.err;
    // Without a size, the document is imported at the largest size, then again at 5000, the
    // highest sector it names, so its last pass runs at the same size as the import above.
    const ChartResult unsized =
        Chart({"import", "export.out", "--format", format, "-o", "unsized.txt"});
    ASSERT_EQ(unsized.exitCode, ChartExitAnswered) << format << ": " << unsized.err;
    EXPECT_NE(unsized.err.find("export.out: no size given: imported as a universe of 5000 sectors"),
              std::string::npos)
        << unsized.err;
    EXPECT_TRUE(testing::ReadFileBytes("unsized.txt") == testing::ReadFileBytes("sized.txt"))
        << format;
  }
  WriteText("small.txt", HostileDatabase());
  WriteText("small.json", Chart({"export", "small.txt"}).out);
  const ChartResult small =
      Chart({"import", "small.json", "--format", "json", "-o", "small-back.txt"});
  EXPECT_EQ(small.exitCode, ChartExitAnswered) << small.err;
  // The size found here is MaxSector, the one case in which AnswerImport writes no size note, so
  // standard error must be empty.
  EXPECT_EQ(small.err, "");
  EXPECT_TRUE(testing::ReadFileBytes("small-back.txt") ==
              Chart({"export", "small.txt", "--format", "database"}).out);
}

TEST(ImportCommand, AGraphFromAnotherToolIsReadByItsKeyNames) {
  const testing::ScratchFolder folder;
  // Keys named d0.. as graph tools name them, one of the tool's own,
  // comments (one inside a note), attributes in single quotes, edges before their nodes and
  // without slots, and no warp counts.
  WriteText("tool.graphml", R"(<?xml version='1.0' encoding='utf-8'?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <key id="d0" for="node" attr.name="note" attr.type="string"/>
  <key id="d1" for="node" attr.name="port_class" attr.type="string"/>
  <key id="d2" for="node" attr.name="x" attr.type="double"/>
  <key id="d3" for="node" attr.name="star_dock" attr.type="boolean"/>
  <graph edgedefault='directed'>
    <!-- drawn by hand -->
    <edge source="7" target="8"/>
    <edge source="8" target="7"/>
    <edge source="7" target="9"/>
    <node id="7"><data key="d0">caf&#233; <!-- a comment -->&lt;here&gt;</data><data key="d2">1.5</data></node>
    <node id="8"><data key="d1">SSB</data><data key="d3">true</data></node>
    <node id="9"/>
  </graph>
</graphml>
)");
  const ChartResult imported =
      Chart({"import", "tool.graphml", "--format", "graphml", "-o", "tool.txt"});
  ASSERT_EQ(imported.exitCode, ChartExitAnswered) << imported.err;
  // Sector 9 is a node and a target but has no warps, port or note, so it gets no line and is not
  // counted. Sector 8 has a class without port figures, which makes no port record: 0 ports.
  EXPECT_EQ(imported.out,
            "imported tool.graphml into tool.txt: 2 sectors (2 explored), 0 ports, "
            "1 notes\n");
  // Edges without slots take them in document order, so 7 warps to 8, then 9. The class missing
  // from 7 is written as -1, and SSB is 3, F 1 plus O 2. The star_dock key on 8 sets both the
  // header line and flag 128. Character reference 233 becomes the single byte 0xe9, and the
  // comment in the note vanishes while the space before it stays. Key x is dropped.
  EXPECT_EQ(testing::ReadFileBytes("tool.txt"),
            "::Corvantis Data file::\r\nSpace Dock: 8\r\n1\r\n    7 caf\xe9 <here>\r\n0\r\n"
            "Sector data starts here...\r\n7 2 8 9 -1 1\r\n8 1 7 3 128\r\n");
}

TEST(ImportCommand, BadInputIsRefusedByPlaceAndNothingIsWritten) {
  const testing::ScratchFolder folder;
  const std::string head = R"(<graphml><key id="s" for="edge" attr.name="slot"/>)"
                           R"(<key id="n" for="node" attr.name="note"/>)"
                           R"(<key id="p" for="node" attr.name="percent_F"/>)"
                           "<graph edgedefault=\"directed\">\n";
  const std::string tail = "\n</graph></graphml>";
  // 100000 nested arrays, well formed in themselves: the expected reason is the depth, so the
  // reader must stop on that and not descend to the end, where recursion could use up the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* format;
    std::string text;
    std::string reason;
  };
  // JSON places are paths with indexes from 0, such as sectors[0].warps[1] for the second warp;
  // GraphML places are line numbers. The first case breaks off after 13 characters, so the error
  // is at column 14. Several cases lie one past a limit: percentage 101, sector 1001, slot 7, an
  // id of 65 characters. Reasons are fragments, looked for anywhere in the message.
  const Case cases[] = {
      {"json", "{\"sectors\": [", "parse error at line 1, column 14"},
      {"json", "[1, 2]", "not an export document"},
      {"json", R"({"star_dock": 1e999})", "number overflow"},
      {"json", "{\"sectors\": " + deep + "}", "nested deeper than an export document"},
      {"json", R"({"star_dock": 1001})", "star_dock: 1001 is not a sector number (0 to 1000"},
      {"json", R"({"sectors": [{"sector": 2}, {"sector": 2}]})", "sectors[1]: sector 2 is listed"},
      {"json", R"({"sectors": [{"warps": [1]}]})", "sectors[0]: no \"sector\""},
      {"json", R"({"sectors": [{"sector": 2, "warps": [1, 2, 3, 4, 5, 6, 7]}]})",
       "sectors[0].warps: 7 warps"},
      {"json", R"({"sectors": [{"sector": 2, "warps": [1, "3"]}]})",
       "sectors[0].warps[1]: not a whole number"},
      {"json", R"({"sectors": [{"sector": 2, "port_class": "XYZ"}]})",
       "sectors[0].port_class: not a port class"},
      {"json", R"({"sectors": [{"sector": 2, "flags": 40000}]})", "sectors[0].flags: 40000 is out"},
      {"json", R"({"ports": [{"sector": 2, "amounts": {"F": 1, "O": 2}}]})",
       "ports[0].amounts: no \"E\""},
      {"json", R"({"ports": [{"sector": 2, "amounts": {"F": 1, "O": 2, "E": 3},
                   "percents": {"F": 101, "O": 0, "E": 0}}]})",
       "ports[0].percents.F: not a percentage"},
      {"json", R"({"notes": [{"sector": 2, "text": "two\r\nlines"}]})",
       "notes[0].text: a note with a line end"},
      {"json", R"({"notes": [{"sector": 2, "text": "\u0101"}]})",
       "notes[0].text: a character the database cannot hold"},
      {"json", R"({"notes": [{"sector": 2, "text": ")" + std::string(41, 'x') + "\"}]}",
       "notes[0].text: a note of 41 characters"},
      {"graphml", "<?xml version=\"1.0\"?>\n<!DOCTYPE g [<!ENTITY a \"b\">]><graphml/>",
       "line 2: a document type"},
      {"graphml", head + "<node id=\"1\"><data key=\"n\">&a;</data></node>" + tail,
       "line 2: &a; which is not one of XML's own references"},
      {"graphml", head + "<node id=\"&;\"/>" + tail,
       "line 2: &; which is not one of XML's own references"},
      {"graphml", head + "<node id=\"1\"><data key=\"n\">&a\n\x01;</data></node>" + tail,
       "line 2: &a\\x0a\\x01; which is not one of XML's own references"},
      {"graphml", head + "<node id=\"1\"><data key=\"n\"><b/></data></node>" + tail,
       "line 2: an element inside <data>"},
      {"graphml", head + "<node id=\"1\"><data key=\"q\">1</data></node>" + tail,
       "line 2: <data> of key q, never declared"},
      {"graphml", head + "<node id=\"one\"/>" + tail, "line 2: <node>: id one is no sector"},
      {"graphml", head + "<node id=\"1001\"/>" + tail, "line 2: <node>: 1001 is not a sector"},
      {"graphml", head + "<node id=\"1\"/>\n<node id=\"1\"/>" + tail,
       "line 3: <node>: sector 1 twice"},
      {"graphml", head + "<node id=\"1\"/><edge source=\"1\" target=\"2\"/>" + tail,
       "line 2: <edge>: target 2 is no node"},
      {"graphml", head + "<node id=\"1\"><data key=\"p\">200</data></node>" + tail,
       "line 2: <node>: percent_F: not a percentage"},
      {"graphml", head + "<node id=\"1\"><data key=\"p\">5</data></node>" + tail,
       "line 2: <node>: port figures without amount_F"},
      {"graphml",
       head + "<node id=\"1\"/><edge source=\"1\" target=\"1\"><data key=\"s\">7</data></edge>" +
           tail,
       "line 2: <edge>: slot: not 1 to 6"},
      {"graphml",
       head + "<node id=\"1\"><data key=\"n\">" + std::string(2000, 'x') + "</data>" + tail,
       "line 2: <data>: too long"},
      {"graphml", head + "<node id=\"1\">" + tail, "</graph> where </node> was due"},
      {"graphml", "<graphml><graph edgedefault=\"undirected\"/></graphml>", "is not directed"},
      {"graphml", "<graphml></graphml>", "no <graph>"},
      {"graphml", head + "<hyperedge/>" + tail, "line 2: <hyperedge> inside <graph>"},
      {"graphml", head + tail + "<x/>", "more after </graphml>"},
      {"graphml", head + "<node id=\"" + std::string(65, '7') + "\"/>" + tail,
       "line 2: <node>: its id is longer than 64 characters"},
      {"graphml",
       head +
           [] {
             // Ids 0 to 1001 make 1002 nodes, one more than the 1001 sectors numbered 0 to 1000.
             // The last id is out of range as well, but the count is the reason expected, so it
             // has to be tested first.
             std::string nodes;
             for (int s = 0; s <= 1001; ++s) nodes += "<node id=\"" + std::to_string(s) + "\"/>";
             return nodes;
           }() +
           tail,
       "line 2: more nodes than the universe has sectors"},
      {"graphml",
       head + "<node id=\"1\"><data key=\"p\">" + std::string(30, '0') + "1</data></node>" + tail,
       "line 2: <data> of key p: too long for a number"},
  };
  // Put there before the loop and compared after it: a refused import must leave an existing
  // database as it was, to the byte.
  WriteText("out.txt", "an earlier database");
  for (const Case& c : cases) {
    WriteText("input", c.text);
    // At the size given, against which the sector numbers are checked.
    const ChartResult refused =
        Chart({"import", "input", "--format", c.format, "-o", "out.txt", "--sectors", "1000"});
    EXPECT_EQ(refused.exitCode, ChartExitError) << c.reason;
    EXPECT_EQ(refused.out, "") << c.reason;
    EXPECT_TRUE(refused.err.starts_with("halcyra-chart: input: ")) << refused.err;
    EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.err.ends_with("; nothing was written\n")) << refused.err;
    // One line end in all, even where the input has one inside a bad reference: that one is shown
    // escaped as \x0a, which keeps the diagnostic to a single line.
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
  }
  EXPECT_EQ(testing::ReadFileBytes("out.txt"), "an earlier database");
  // A file that cannot be read is refused before any import, by another message, which has no
  // closing words about nothing being written.
  EXPECT_EQ(Chart({"import", "missing", "--format", "json", "-o", "out.txt"}).err,
            "halcyra-chart: missing: no such file\n");
  // --format is required, so this fails as a usage error although input exists, left there by the
  // last case.
  EXPECT_EQ(Chart({"import", "input", "-o", "out.txt"}).exitCode, ChartExitError);
}

TEST(ImportCommand, MoreNotesThanTheMenuProgramKeepsAreRefusedAtItsSize) {
  const testing::ScratchFolder folder;
  std::string notes;
  // One note more than MaxNotes, 41 in all, one to a sector from 1 upward; the comma goes before
  // each but the first.
  for (int s = 1; s <= MaxNotes + 1; ++s) {
    notes += std::string(s == 1 ? "" : ", ") + "{\"sector\": " + std::to_string(s) +
             ", \"text\": \"n\"}";
  }
  WriteText("notes.json", "{\"notes\": [" + notes + "]}");
  // No size is given and the highest sector named is 41, so the size falls back to 1000. The first
  // pass, at the largest size, accepts the notes; the second, at 1000, refuses them.
  const ChartResult refused = Chart({"import", "notes.json", "--format", "json", "-o", "out.txt"});
  EXPECT_EQ(refused.exitCode, ChartExitError);
  EXPECT_NE(refused.err.find("41 notes: a universe of 1000 sectors holds at most 40"),
            std::string::npos)
      << refused.err;
  // The refusal comes before the write, so no file is made, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists("out.txt"));
  // The same document passes at 2000 sectors, which shows the limit belongs to the menu's size and
  // not to the format.
  const ChartResult larger =
      Chart({"import", "notes.json", "--format", "json", "-o", "out.txt", "--sectors", "2000"});
  EXPECT_EQ(larger.exitCode, ChartExitAnswered) << larger.err;
}

}  // namespace
}  // namespace halcyra
