// export --format graphml and csv: the documents other tools read, and
// hostile notes in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "chart/exchange_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "maps/map_test_tools.h"
#include "team/csv_tables.h"
#include "team/team_fixture.h"
#include "team/universe_merge.h"
#include "universe/sector_knowledge.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::HostileDatabase;
using testing::HostileNotes;
using testing::Utf8;
using testing::WriteText;

// Reads CSV as RFC 4180 has it: rows ending in CR LF, fields split at
// commas, a quoted field holding anything, its quotes doubled. Fails the
// test on a malformed document.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  // One row holding one empty field stands ready from the start, so rows.back().back() is valid
  // for the first byte. An empty text therefore parses to that single empty field, not to no rows.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  std::size_t i = 0;
  while (i < text.size()) {
    // Taken afresh on each turn, because adding a field or a row below may move the strings and
    // leave an older reference dangling.
    std::string& field = rows.back().back();
    // A quote opens a quoted field only as the field's first byte; after other text it falls
    // through to the failure below.
    if (text[i] == '"' && field.empty()) {
      for (++i;; ++i) {
        if (i >= text.size()) {
          ADD_FAILURE() << "a quoted field that does not end";
          return rows;
        }
        if (text[i] == '"') {
          // Two quotes in a row are one quote of the text, and a lone one closes the field. The
          // bytes "x""y" in quotes read as x"y: the pair adds one quote and skips a byte, then the
          // quote after y ends the loop.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
      // Only a comma, a carriage return or the end of the text may follow the closing quote. A
      // carriage return without its line feed passes here but fails on the next turn, where the
      // pair is looked for.
      if (i < text.size() && text[i] != ',' && text[i] != '\r') {
        ADD_FAILURE() << "text after a quoted field at byte " << i;
        return rows;
      }
      continue;
    }
    if (text[i] == ',') {
      rows.back().emplace_back();
      ++i;
    } else if (text.substr(i, 2) == "\r\n") {
      i += 2;
      // A line end opens a new row only when more text follows, so "a\r\nb\r\n" gives two rows and
      // not a third, empty one.
      if (i < text.size()) rows.emplace_back(1);
    } else if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') {
      ADD_FAILURE() << "an unquoted quote or line end at byte " << i;
      return rows;
    } else {
      // Every other byte is taken as it is, control characters and 8-bit bytes included; the
      // parser judges only the separators, quotes and line ends.
      field += text[i++];
    }
  }
  return rows;
}

// Each table is compared whole, header and all, so a note that broke out of its field would shift
// or split a row and show at once.
TEST(CsvExport, TablesQuoteHostileNotesAndEveryRowHasTheHeadersFields) {
  const testing::ScratchFolder folder;
  WriteText("hostile.txt", HostileDatabase());
  struct Case {
    const char* table;
    std::vector<std::vector<std::string>> rows;
  };
  // The text column is expected in UTF-8, though the database holds the notes as single bytes:
  // 0xE9 there is the two bytes 0xC3 0xA9 here.
  std::vector<std::vector<std::string>> notes = {{"sector", "text"}};
  for (std::size_t i = 0; i < HostileNotes.size(); ++i) {
    notes.push_back({std::to_string(i + 1), Utf8(HostileNotes[i])});
  }
  // The rows follow from HostileDatabase's lines. Sector 1 lists its warp to 2 twice, and both
  // stay, as slots 1 and 3. 2 to 4 is not both_ways, since 4 has no warps. A port class of -1
  // becomes an empty field. The short port line "2 5 6 7" gets percents of 0, and its amounts
  // again as the second amounts.
  const Case cases[] = {
      {"sectors",
       {{"sector", "explored", "warp_count", "port_class", "fighters", "space_lane", "star_dock",
         "flags", "note"},
        {"1", "1", "3", "SBB", "0", "0", "0", "0", Utf8(HostileNotes[0])},
        {"2", "1", "2", "HFS", "1", "1", "1", "140", Utf8(HostileNotes[1])},
        {"3", "1", "1", "", "1", "0", "0", "4", Utf8(HostileNotes[2])},
        {"4", "0", "0", "", "0", "0", "0", "0", Utf8(HostileNotes[3])},
        {"5", "1", "1", "", "0", "0", "0", "1", Utf8(HostileNotes[4])}}},
      {"warps",
       {{"from", "to", "slot", "both_ways"},
        {"1", "2", "1", "1"},
        {"1", "3", "2", "1"},
        {"1", "2", "3", "1"},
        {"2", "1", "1", "1"},
        {"2", "4", "2", "0"},
        {"3", "1", "1", "1"},
        {"5", "4", "1", "0"}}},
      {"ports",
       {{"sector", "port_class", "amount_F", "amount_O", "amount_E", "percent_F", "percent_O",
         "percent_E", "second_amount_F", "second_amount_O", "second_amount_E"},
        {"1", "SBB", "100", "-200", "300", "10", "20", "30", "1", "2", "3"},
        {"2", "HFS", "5", "6", "7", "0", "0", "0", "5", "6", "7"}}},
      {"notes", notes},
  };
  for (const Case& c : cases) {
    const ChartResult csv = Chart({"export", "hostile.txt", "--format", "csv", "--table", c.table});
    ASSERT_EQ(csv.exitCode, ChartExitAnswered) << csv.err;
    // ParseCsv gives the same rows with or without a line end after the last one, so its presence
    // needs a check of its own.
    EXPECT_TRUE(csv.out.ends_with("\r\n")) << c.table;
    EXPECT_EQ(ParseCsv(csv.out), c.rows) << c.table;
  }
}

// The database text keeps each note on one line, so a note with line ends is written straight into
// the record of sector 1. It ends in a bare carriage return, which would run into the row's own
// line end if the field were not quoted.
TEST(CsvExport, ANoteWithLineEndsStaysInOneField) {
  auto universe = testing::ReadUniverse(HostileDatabase());
  NoteRecord& note = universe->notes[1];
  const std::string text = "two\r\nlines\nand \"one\"\r";
  // The copy below adds no terminating zero; the length alone says where the note ends. It is kept
  // in one byte, which the 21 bytes of this text fit.
  note.length = static_cast<std::uint8_t>(text.size());
  text.copy(note.text, text.size());
  std::string csv;
  WriteCsvTable(*universe, CsvTable::Notes, csv);
  const auto rows = ParseCsv(csv);
  ASSERT_EQ(rows.size(), HostileNotes.size() + 1);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", text}));
}

// The first two lines are refused by AnswerExport, which looks at both options together, and
// "planets" by the list of names the option accepts. In each case nothing may reach the output,
// and the message must name --table.
TEST(CsvExport, TheTableGoesWithCsvOnly) {
  const testing::ScratchFolder folder;
  WriteText("hostile.txt", HostileDatabase());
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"export", "hostile.txt", "--format", "csv"},
        {"export", "hostile.txt", "--table", "notes"},
        {"export", "hostile.txt", "--format", "csv", "--table", "planets"}}) {
    const ChartResult refused = Chart(line);
    EXPECT_EQ(refused.exitCode, ChartExitError) << line.back();
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("--table"), std::string::npos) << refused.err;
  }
}

// What xmllint's XPath gives for expression on the file.
std::string XPath(const std::string& file, const std::string& expression) {
  // The expression stands between double quotes on the command line, so string literals inside it
  // must use single quotes, as those of Named do.
  const testing::CommandResult run =
      testing::RunCommand("xmllint --xpath \"" + expression + "\" '" + file + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string output = run.output;
  // Drops the line end after the result, so that a count compares equal to plain text such as
  // "20".
  if (output.ends_with('\n')) output.pop_back();
  return output;
}

// Matches by local name because an unprefixed name in XPath 1.0 finds only elements outside any
// namespace. The leading // lets the result stand alone or be appended to another path, where it
// means any depth below it.
std::string Named(const std::string& element) {
  return "//*[local-name()='" + element + "']";
}

// The expected numbers of nodes and edges are counted from the universe itself and set against
// what xmllint counts in the document. For hostile.txt the edges are 7: 3, 2, 1 and 1 from sectors
// 1, 2, 3 and 5, the repeated warp from 1 to 2 counting twice.
TEST(GraphmlExport, IsWellFormedGraphmlWithANodePerSectorAndAnEdgePerWarp) {
  const testing::ScratchFolder folder;
  WriteText("hostile.txt", HostileDatabase());
  WriteText("generated.txt", testing::GeneratedDatabase(11));
  for (const char* name : {"hostile.txt", "generated.txt"}) {
    const ChartResult graphml = Chart({"export", name, "--format", "graphml"});
    ASSERT_EQ(graphml.exitCode, ChartExitAnswered) << graphml.err;
    WriteText("graph.graphml", graphml.out);
    // Stops the test here if the document does not parse, since every XPath query below would then
    // fail as well and hide the cause.
    const testing::CommandResult parse = testing::RunCommand("xmllint --noout graph.graphml");
    ASSERT_EQ(parse.exitCode, 0) << name << ": " << parse.output;

    const auto universe = testing::ReadUniverse(testing::ReadFileBytes(name), MaxSector,
                                                std::make_unique<std::string>().get());
    RecordIndex index;
    IndexRecords(*universe, index);
    // A node for every sector seen, sector 0 when the database holds
    // something of it, and every end of its warps.
    const SectorRecord& zero = universe->sectors[0];
    // Sector 0 gets a node only through a line, a port or a note of its own; the count starts at 1
    // in that case.
    const bool zeroNamed = HasSectorLine(*universe, 0) || index.port[0] != 0 || index.note[0] != 0;
    int sectors = zeroNamed ? 1 : 0;
    int warps = 0;
    for (int s = 0; s <= universe->sectorCount; ++s) {
      bool fromZero = false;
      for (int j = 1; zeroNamed && j <= zero.warpCount; ++j) fromZero |= zero.warps[j] == s;
      // The || binds before the ?:, so a sector adds one whether it is seen, entered by a warp of
      // sector 0, or both. Sector 0 is left out here because it was counted before the loop.
      if (s != 0) sectors += IsSectorSeen(*universe, index, s) || fromZero ? 1 : 0;
      const SectorRecord& record = universe->sectors[s];
      // Warps are held from slot 1 on, and a slot holding 0 leads nowhere and makes no edge.
      // Sector 0's own warps are counted too, as s starts at 0.
      for (int j = 1; j <= record.warpCount; ++j) warps += record.warps[j] != 0 ? 1 : 0;
    }
    const auto count = [](const std::string& xpath) { return "count(" + xpath + ")"; };
    EXPECT_EQ(XPath("graph.graphml", count("/*[local-name()='graphml']" + Named("key"))), "20");
    EXPECT_EQ(XPath("graph.graphml", count(Named("key") + "[@for='node'][@attr.name][@attr.type]")),
              "19");
    EXPECT_EQ(XPath("graph.graphml", count(Named("graph") + "[@edgedefault='directed']")), "1");
    EXPECT_EQ(XPath("graph.graphml", count(Named("graph") + "/*[local-name()='node'][@id]")),
              std::to_string(sectors))
        << name;
    EXPECT_EQ(XPath("graph.graphml", count(Named("edge") + "[@source][@target]")),
              std::to_string(warps))
        << name;
    // Every edge joins two nodes of the graph (a check that takes xmllint
    // the square of the graph's size, so on the small one).
    if (name == std::string("hostile.txt")) {
      // In XPath, = against a set of nodes holds if any one of them matches, so not(@source = ...)
      // picks the edges whose source matches no node. Writing != instead would pick nearly every
      // edge.
      EXPECT_EQ(XPath("graph.graphml", count(Named("edge") + "[not(@source = " + Named("node") +
                                             "/@id) or not(@target = " + Named("node") + "/@id)]")),
                "0");
    }
    // Every data names a declared key.
    EXPECT_EQ(XPath("graph.graphml",
                    count(Named("data") +
                          "[not(@key = /*[local-name()='graphml']/*[local-name()='key']/@id)]")),
              "0");
  }
}

// Reading the notes back through an XML parser proves the escaping, as the parser undoes the
// entities. Control characters come back as U+2400 plus their code, 0x1B as U+241B, and the tab is
// among them; 0x7F stays as it is.
TEST(GraphmlExport, HostileNotesReadBackAsTheirText) {
  const testing::ScratchFolder folder;
  WriteText("hostile.txt", HostileDatabase());
  WriteText("graph.graphml", Chart({"export", "hostile.txt", "--format", "graphml"}).out);
  const auto note = [](int sector) {
    // XPath's string() gives the text of the first match, and an empty string when the node has no
    // note, so a lost note fails the comparison.
    return XPath("graph.graphml", "string(" + Named("node") + "[@id='" + std::to_string(sector) +
                                      "']/*[@key='note'])");
  };
  EXPECT_EQ(note(1), HostileNotes[0]);
  EXPECT_EQ(note(2), HostileNotes[1]);
  // Control characters, which XML cannot hold, as their pictures.
  EXPECT_EQ(note(3), "\u2401\u2402\u241b[31m\x7f\u2409tab\u241f");
  EXPECT_EQ(note(4), Utf8(HostileNotes[3]));
}

}  // namespace
}  // namespace halcyra
