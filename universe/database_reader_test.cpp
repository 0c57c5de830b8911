/*
 * Checks how the reader turns the text of a database file into a universe and into report lines.
 * The cases build a small file in memory from its sections, read it through a fixture or straight
 * through ReadDatabase, and compare the universe's records with the messages. Exact message text
 * matters here, because it shows both which input was refused and in what order. Cases that end
 * the program go through an exit code instead, and the LoadDatabase case works on real files,
 * since it is about names. The last case reads a bundled sample as a whole.
 */
#include "universe/database_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "files/scratch_folder_fixture.h"
#include "universe/reader_notes.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::EmptyDatabaseHead;
using testing::UniverseFromDatabase;

constexpr std::string_view Header = "::Corvantis Data file::\r\n";
constexpr std::string_view Marker = "Sector data starts here...\r\n";

// Joins the sections in the order the reader expects them. The header and marker lines are put in
// here, but each argument must bring its own line ends, and notes and ports must begin with their
// count line. A test of a wrong header or marker therefore has to build its text by hand.
std::string Database(std::string_view dock, std::string_view notes, std::string_view ports,
                     std::string_view sectors) {
  return std::string(Header) + std::string(dock) + std::string(notes) + std::string(ports) +
         std::string(Marker) + std::string(sectors);
}

// The report lines of reading database, as one text.
std::string Messages(const std::string& database) {
  std::string messages;
  UniverseFromDatabase(database, &messages);
  return messages;
}

// For input that ends the program: the read runs inside ExitCodeOf, so the test can compare the
// code with ExitOrderly or ExitFatal instead of ending with it.
int ExitCodeOfReading(const std::string& database, std::string* messages = nullptr) {
  return testing::ExitCodeOf([&] { UniverseFromDatabase(database, messages); });
}

TEST(Reader, EmptyDatabaseWritesTheFourReportLines) {
  std::string messages;
  auto universe = UniverseFromDatabase(std::string(EmptyDatabaseHead), &messages);
  EXPECT_EQ(messages,
            "Space Dock location unknown\nInfo for 0 notes \nInfo for 0 ports\n"
            "Finished reading 0 sectors, 0 ports.\n");
  EXPECT_EQ(universe->spaceDock, 0);
  // ASSERT rather than EXPECT, so that a failure stops at the first bad sector instead of
  // repeating for up to MaxSector of them.
  for (int s = 1; s <= MaxSector; ++s) ASSERT_EQ(universe->sectors[s].warpCount, 0);
}

TEST(Reader, SpaceDockNumberStandsAfterATwelveCharacterLabel) {
  // The label is skipped by count, whatever it holds. In the third line eleven digits and one
  // blank make up the twelve, and the other blanks are passed over before 417. In the last one
  // "Space", CR, LF, "Dock" and CR are the twelve, so even line ends count, and the LF left over
  // is skipped as a blank.
  for (const char* line : {"Space Dock: 417\r\n", "XXXXXXXXXXXX417\r\n", "12345678901     417\r\n",
                           "Space\r\nDock\r\n417\r\n"}) {
    auto universe = UniverseFromDatabase(Database(line, "0\r\n", "0\r\n", ""));
    EXPECT_EQ(universe->spaceDock, 417) << line;
  }
  // 25 characters are the 23 of the dock line, its line feed and the first letter of the next
  // report, which proves that nothing stands between the two.
  EXPECT_EQ(Messages(Database("Space Dock: 417\r\n", "0\r\n", "0\r\n", "")).substr(0, 25),
            "Space Dock location 417\nI");
}

TEST(Reader, NoteLinesAreReadByColumns) {
  const std::string longText(60, 'x');
  // Columns 1 to 5 give the sector, column 6 is passed over and the text starts at column 7, so
  // the "#" is lost. Sector 12 is named three times, by "   12", "1 2  " and "   12" again; its
  // one record is overwritten each time, which leaves records for 12, 30 and 40 only.
  auto universe = UniverseFromDatabase(Database("Space Dock: 0\r\n",
                                                "5\r\n   12#buy here\r\n1 2  \r\n" +
                                                    ("   30 " + longText + "\r\n") +
                                                    "   12 sell here\r\n40\r\n",
                                                "0\r\n", ""));
  ASSERT_EQ(universe->noteCount, 3);  // "1 2" names sector 12 as well
  const NoteRecord& twelve = universe->notes[FindNote(*universe, 12)];
  EXPECT_EQ(std::string(twelve.text, twelve.length), "sell here");  // replaced, column 6 unread
  const NoteRecord& thirty = universe->notes[FindNote(*universe, 30)];
  EXPECT_EQ(std::string(thirty.text, thirty.length), std::string(40, 'x'));
  EXPECT_EQ(universe->notes[FindNote(*universe, 40)].length, 0);  // a line of 6 or fewer
}

TEST(Reader, NoteSectorDigitsMayHaveBlanksAroundAndBetween) {
  struct Case {
    const char* columns;
    int number;
    bool noDigit;
  };
  // A minus sign or a letter ends the scan before a digit was seen, so "-12" gives noDigit and not
  // a negative number. In "12abc" the digits come first and are kept.
  for (const Case& c : {Case{"  12 ", 12, false}, Case{"12abc", 12, false},
                        Case{"1 2  ", 12, false}, Case{"-12  ", 0, true}, Case{"a12  ", 0, true},
                        Case{"", 0, true}, Case{"     ", 0, true}}) {
    const NoteSector parsed = ParseNoteSector(c.columns);
    EXPECT_EQ(parsed.number, c.number) << c.columns;
    EXPECT_EQ(parsed.noDigit, c.noDigit) << c.columns;
  }
}

TEST(Reader, RefusedNotesWriteOneLineEach) {
  // The count of 43 covers three refused lines and forty good ones, as refused lines use up the
  // count too. 1001 fits the five columns but lies one above the last sector.
  std::string notes = "43\r\n     blank sector\r\nx  12 letter first\r\n 1001 too far\r\n";
  for (int s = 1; s <= 40; ++s) notes += std::to_string(100 + s) + "   note\r\n";
  std::string messages;
  auto universe =
      UniverseFromDatabase(Database("Space Dock: 0\r\n", notes, "0\r\n", ""), &messages);
  EXPECT_EQ(messages,
            "Space Dock location unknown\n"
            "Error with note      blank sector\n"
            "Error with note x  12 letter first\n"
            "Error with note  1001 too far\n"
            "Info for 40 notes \nInfo for 0 ports\nFinished reading 0 sectors, 0 ports.\n");
  // Sector 999 is in range and has no note yet, so the full table is the only ground for refusing
  // it. The count at the start of the text must rise to 44 as well, or the reader would stop
  // before the added line and take it for the count line of the ports.
  std::string tooMany = notes + "  999 one more\r\n";
  tooMany.replace(0, 2, "44");
  EXPECT_NE(Messages(Database("Space Dock: 0\r\n", tooMany, "0\r\n", ""))
                .find("Too many notes.  Can't record information\nInfo for 40 notes \n"),
            std::string::npos);
}

TEST(Reader, PortLinesHoldFourSevenOrTenNumbers) {
  // Sector 1 gives amounts only, sector 2 adds percents, and sector 3 adds second amounts. Where
  // the second amounts are left out, they are copied from the first.
  auto universe = UniverseFromDatabase(
      Database("Space Dock: 0\r\n", "0\r\n",
               "5\r\n1 10 20 30\r\n2 10 20 30 40 50 60\r\n3 1 2 3 4 5 6 7 8 9\r\n"
               "4 1 2 3 \r\n50 60 70\r\n5 -32768 32767 0\n",
               ""));
  ASSERT_EQ(universe->portCount, 5);
  const PortRecord& four = universe->ports[FindPort(*universe, 1)];
  // The reader starts from a zeroed record, so percents that the line leaves out are 0.
  EXPECT_EQ(four.percents[0] + four.percents[1] + four.percents[2], 0);
  EXPECT_EQ(four.secondAmounts[2], 30);
  const PortRecord& seven = universe->ports[FindPort(*universe, 2)];
  EXPECT_EQ(seven.percents[2], 60);
  EXPECT_EQ(seven.secondAmounts[0], 10);
  const PortRecord& ten = universe->ports[FindPort(*universe, 3)];
  EXPECT_EQ(ten.amounts[1], 2);
  EXPECT_EQ(ten.percents[1], 5);
  EXPECT_EQ(ten.secondAmounts[2], 9);
  // A blank before the line end means more numbers follow, on the next line.
  const PortRecord& spread = universe->ports[FindPort(*universe, 4)];
  EXPECT_EQ(spread.percents[0], 50);
  EXPECT_EQ(spread.secondAmounts[0], 1);
  const PortRecord& limits = universe->ports[FindPort(*universe, 5)];
  EXPECT_EQ(limits.amounts[0], -32768);
  EXPECT_EQ(limits.amounts[1], 32767);
}

TEST(Reader, SecondPortLineForASectorReplacesTheFirst) {
  std::string messages;
  // The second line is the shorter one on purpose: the record is replaced whole, so the percents 4
  // 5 6 of the first line must go back to 0 rather than survive.
  auto universe = UniverseFromDatabase(
      Database("Space Dock: 0\r\n", "0\r\n", "2\r\n7 1 2 3 4 5 6\r\n7 9 9 9\r\n", ""), &messages);
  EXPECT_EQ(universe->portCount, 1);
  EXPECT_EQ(universe->ports[1].amounts[0], 9);
  EXPECT_EQ(universe->ports[1].percents[0], 0);
  EXPECT_NE(messages.find("Info for 1 ports\n"), std::string::npos);
}

TEST(Reader, SectorLinesAndTheirCounts) {
  std::string messages;
  // Sector 4 names warp 0, which is refused, yet 17 stays in slot 2 because slots follow the
  // position in the line. Sector 5 runs over two lines, and the words after its flags are dropped.
  // Sector 6 comes twice and both lines are counted, so the total is 4 sectors; the ports are
  // class 0 of sector 5 and class 2 of the later line for sector 6.
  auto universe = UniverseFromDatabase(
      Database("Space Dock: 0\r\n", "0\r\n", "0\r\n",
               "4 2 0 17 -1 0\r\n5 3 1\r\n 2 3 0 9 trailing words\r\n6 0 -1 0\r\n"
               "6 1 5 2 4\r\n"),
      &messages);
  EXPECT_EQ(messages,
            "Space Dock location unknown\nInfo for 0 notes \nInfo for 0 ports\n"
            "bad data for sector 4\nFinished reading 4 sectors, 2 ports.\n");
  EXPECT_EQ(universe->sectors[4].warpCount, 2);  // the refused warp still counts
  EXPECT_EQ(universe->sectors[4].warps[2], 17);
  EXPECT_EQ(universe->sectors[5].warps[3], 3);  // numbers spread over lines
  EXPECT_EQ(universe->sectors[5].portClass, 0);
  EXPECT_EQ(universe->sectors[5].flags, 9);
  EXPECT_EQ(universe->sectors[6].warpCount, 1);  // the later line wins
  EXPECT_EQ(universe->sectors[6].flags, 4);
}

TEST(Reader, LineEndsAndTheEndOfTheFile) {
  struct Case {
    const char* name;
    std::string database;
    int sectorsRead;
  };
  const std::string lf =
      "::Corvantis Data file::\nSpace Dock: 3\n0\n0\nSector data starts here...\n";
  const std::string cr =
      "::Corvantis Data file::\rSpace Dock: 3\r0\r0\rSector data starts here...\r";
  // The text after \x1a is a separate literal because a hex escape takes in all hex digits that
  // follow, and the 2 would become part of it. In the last case the missing fields read as 0:
  // sector 2 is still counted, with a refused warp 0 and port class 0.
  const Case cases[] = {
      {"bare line feeds", lf + "1 1 2 -1 0\n2 1 1 -1 0\n", 2},
      {"bare carriage returns", cr + "1 1 2 -1 0\r2 1 1 -1 0\r", 2},
      {"blank lines at the end", lf + "1 1 2 -1 0\n2 1 1 -1 0\n\n \r\n\t\n", 2},
      {"no line end at the very end", lf + "1 1 2 -1 0\n2 1 1 -1 0", 2},
      {"Ctrl-Z ends the file",
       lf + "1 1 2 -1 0\n\x1a"
            "2 1 1 -1 0\n",
       1},
      {"file ends inside a line", lf + "1 1 2 -1 0\n2 1", 2},
  };
  for (const Case& c : cases) {
    std::string messages;
    auto universe = UniverseFromDatabase(c.database, &messages);
    EXPECT_EQ(universe->spaceDock, 3) << c.name;
    // Only the sector count is compared, since the file that ends inside a line also gives a
    // warning and counts a port.
    EXPECT_NE(messages.find("Finished reading " + std::to_string(c.sectorsRead) + " sectors"),
              std::string::npos)
        << c.name << "\n"
        << messages;
    EXPECT_EQ(universe->sectors[1].warps[1], 2) << c.name;
  }
}

TEST(Reader, MissingMarkerReadsNoSectors) {
  // The reader takes the line after the ports as the marker, so the sector line itself is quoted
  // in the warning. The read still succeeds, with no sectors.
  EXPECT_EQ(Messages(std::string(Header) + "Space Dock: 0\r\n0\r\n0\r\n1 1 2 -1 0\r\n"),
            "Space Dock location unknown\nInfo for 0 notes \nInfo for 0 ports\n"
            "Sector data missing?  Found 1 1 2 -1 0\nFinished reading 0 sectors, 0 ports.\n");
}

TEST(Reader, FileThatIsNotADatabaseEndsTheProgramInOrder) {
  // The first line must equal the header exactly: a change of case or a blank at either end is
  // enough to refuse it. With the empty start, the Space Dock line is compared instead.
  for (const char* start : {"", "::corvantis data file::\r\n", " ::Corvantis Data file::\r\n",
                            "::Corvantis Data file:: \r\n"}) {
    std::string messages;
    EXPECT_EQ(ExitCodeOfReading(std::string(start) + "Space Dock: 0\r\n", &messages), ExitOrderly);
  }
}

TEST(Reader, BadNumbersAreFatal) {
  for (const char* sectors :
       {"1 1 x -1 0\r\n", "1 1 2 -1 32768\r\n", "1 1 2 -1 -32769\r\n", "1 1 2.5 -1 0\r\n",
        "1 1 2 -1 1234567890123456789012345678901234567890\r\n"}) {
    EXPECT_EQ(ExitCodeOfReading(std::string(EmptyDatabaseHead) + sectors), ExitFatal) << sectors;
  }
  // The lowest 16-bit value is still accepted, one above the -32769 refused in the loop.
  auto universe = UniverseFromDatabase(std::string(EmptyDatabaseHead) + "1 1 2 -1 -32768\r\n");
  EXPECT_EQ(universe->sectors[1].flags, -32768);
}

TEST(Reader, ValuesOutsideTheFormatAreRefusedWithALineEach) {
  std::string messages;
  // These numbers all fit 16 bits, so they are read without damage and refused one by one by the
  // checks on their meaning. Sector 7 is refused for its warp count before anything is stored.
  // Sector 8 loses only its port class, so it counts as read along with sector 9.
  auto universe = UniverseFromDatabase(
      Database("Space Dock: 1001\r\n", "0\r\n", "2\r\n1001 1 2 3\r\n5 1 2 3 101 0 0\r\n",
               "1001 1 2 -1 0\r\n7 7 1 2 3 4 5 6 7 -1 0\r\n8 1 9 9 0\r\n9 1 8 -1 0\r\n"),
      &messages);
  EXPECT_EQ(messages,
            "bad Space Dock sector 1001\nSpace Dock location unknown\nInfo for 0 notes \n"
            "bad data for port in sector 1001\nbad data for port in sector 5\nInfo for 0 ports\n"
            "bad sector number 1001\nbad warp count for sector 7\nbad port class for sector 8\n"
            "Finished reading 2 sectors, 0 ports.\n");
  EXPECT_EQ(universe->spaceDock, 0);
  EXPECT_EQ(universe->sectors[7].warpCount, 0);
  EXPECT_EQ(universe->sectors[8].portClass, NoPort);
  EXPECT_EQ(universe->sectors[8].warps[1], 9);
}

// Reader notes that keep each report and warning apart, tagged.
struct KeptNotes : ReaderNotes {
  // Both kinds go into one string, so a comparison also checks the order in which they came.
  std::string lines;
  void Report(std::string_view line) override { lines += "report: " + std::string(line) + "\n"; }
  void Warning(std::string_view line) override { lines += "warning: " + std::string(line) + "\n"; }
};

// Without a console the reader says what happened in its result, and tells
// reports and warnings apart, in the order of the file.
TEST(Reader, ResultSaysWhatHappenedAndWarningsAreToldApart) {
  struct Case {
    std::string database;
    DatabaseOutcome outcome;
    int line;
    std::string message;
    std::string notes;
  };
  const Case cases[] = {
      {Database("Space Dock: 1001\r\n", "1\r\nx note\r\n", "0\r\n", "1 1 2 -1 0\r\n"),
       DatabaseOutcome::Read, 0, "",
       "warning: bad Space Dock sector 1001\nreport: Space Dock location unknown\n"
       "warning: Error with note x note\nreport: Info for 0 notes \nreport: Info for 0 ports\n"
       "report: Finished reading 1 sectors, 0 ports.\n"},
      {"Space Dock: 0\r\n", DatabaseOutcome::NoHeaderLine, 0, "", ""},
      {std::string(EmptyDatabaseHead) + "1 1 2 -1 0\r\n9 1 2.5 -1 0\r\n", DatabaseOutcome::Damaged,
       7, "not a number in the database file at line 7",
       "report: Space Dock location unknown\nreport: Info for 0 notes \n"
       "report: Info for 0 ports\n"},
      {std::string(EmptyDatabaseHead) + "1 1 2 -1 99999\r\n", DatabaseOutcome::Damaged, 6,
       "number out of range in the database file at line 6",
       "report: Space Dock location unknown\nreport: Info for 0 notes \n"
       "report: Info for 0 ports\n"},
  };
  for (const Case& c : cases) {
    auto universe = std::make_unique<Universe>();
    ClearUniverse(*universe);
    KeptNotes notes;
    const DatabaseRead read = ReadDatabase(notes, *universe, c.database);
    EXPECT_EQ(read.outcome, c.outcome) << c.database;
    EXPECT_EQ(read.line, c.line) << c.database;
    EXPECT_EQ(read.message, c.message) << c.database;
    EXPECT_EQ(notes.lines, c.notes) << c.database;
  }
}

TEST(Reader, PortsBeyondTheTableAreRefused) {
  std::string ports = "421\r\n";
  // Each port has a sector of its own, as a repeated one would reuse its record and never fill the
  // table. Sector 421 is the one refused.
  for (int s = 1; s <= 421; ++s) ports += std::to_string(s) + " 1 2 3\r\n";
  std::string messages;
  auto universe =
      UniverseFromDatabase(Database("Space Dock: 0\r\n", "0\r\n", ports, ""), &messages);
  EXPECT_EQ(universe->portCount, MaxPorts);
  EXPECT_NE(messages.find("Too many ports.  Can't record information\nInfo for 420 ports\n"),
            std::string::npos);
}

// Loads the named database with the typed answers; returns the console
// output and leaves in name what LoadDatabase left there.
std::string Load(std::string& name, const std::string& typed = "") {
  // LoadDatabase expects a universe that has just been cleared. It is dropped on return, as
  // callers look only at the name and the output.
  auto universe = std::make_unique<Universe>();
  ClearUniverse(*universe);
  testing::ScriptedConsole loader(typed);
  LoadDatabase(loader.console, *universe, name);
  return loader.Output();
}

TEST(LoadDatabase, DataFileNameBecomesThePartBeforeTheFirstDot) {
  const testing::ScratchFolder scratch;
  std::filesystem::create_directories("old.d/sub");
  struct Case {
    const char* file;
    const char* expected;
  };
  // The cut is made at the first dot of the whole name. Without a dot the result is empty, and so
  // it is when the dot comes first, as in ".hidden.txt".
  const Case cases[] = {
      {"data.base.txt", "data"},
      {"data", ""},
      {".hidden.txt", ""},
      {"old.d/sub/data.txt", "old"},  // the folder part counts
  };
  for (const Case& c : cases) {
    testing::WriteFileBytes(c.file, std::string(EmptyDatabaseHead));
    std::string name = c.file;
    Load(name);
    EXPECT_EQ(name, c.expected) << c.file;
  }
  // An empty name makes LoadDatabase ask for one. The answer names the file that the first case
  // above wrote, so this must come after the loop.
  std::string typed;
  Load(typed, "data.base.txt\n");
  EXPECT_EQ(typed, "data");
}

}  // namespace
}  // namespace halcyra

namespace halcyra {
namespace {

TEST(Reader, BundledSampleLoadsWithNothingRefused) {
  std::string messages;
  auto universe = testing::SampleUniverse(&messages);
  // Comparing the whole text shows that no warning came in between. The two port figures count
  // different things: 378 port records, and 380 sector lines whose class is not NoPort.
  EXPECT_EQ(messages,
            "Space Dock location 787\nInfo for 22 notes \nInfo for 378 ports\n"
            "Finished reading 1000 sectors, 380 ports.\n");
  // Masked, because the flags of the sector may hold other bits as well.
  EXPECT_EQ(universe->sectors[787].flags & FlagStarDock, FlagStarDock);
}

}  // namespace
}  // namespace halcyra
