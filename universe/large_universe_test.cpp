// The model and the reader above the menu program's 1000 sectors: the
// tables sized when the universe is read, the notes and ports without the
// menu's caps, sector numbers above 32767, and the limit in the refusals.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "universe/database_reader.h"
#include "universe/reader_notes.h"
#include "universe/universe.h"

namespace halcyra {
namespace {

// Keeps the warnings, those about the limit marked with it.
class KeptNotes : public ReaderNotes {
 public:
  std::vector<std::string> warnings;
  void Report(std::string_view) override {}
  void Warning(std::string_view line) override { warnings.emplace_back(line); }
  void BeyondLimit(std::string_view line, int limit) override {
    warnings.push_back(std::string(line) + " [" + std::to_string(limit) + "]");
  }
};

struct Read {
  std::unique_ptr<Universe> universe;
  DatabaseRead outcome;
  std::vector<std::string> warnings;
};

// Reads database into a universe of sectors sectors, under rules or else
// those its size is given.
Read ReadAtSize(int sectors, const std::string& database,
                std::optional<SearchRules> rules = std::nullopt) {
  Read read{std::make_unique<Universe>(), {}, {}};
  SizeUniverse(*read.universe, sectors, rules.value_or(RulesForSize(sectors)));
  KeptNotes notes;
  read.outcome = ReadDatabase(notes, *read.universe, database);
  read.warnings = notes.warnings;
  return read;
}

// A database with a note and a port in each of sectors 1..count.
std::string NotesAndPorts(int count) {
  std::string notes;
  std::string ports;
  for (int s = 1; s <= count; ++s) {
    notes += std::string(s < 10     ? "    "
                         : s < 100  ? "   "
                         : s < 1000 ? "  "
                                    : " ") +
             std::to_string(s) + " note of " + std::to_string(s) + "\r\n";
    ports += std::to_string(s) + " 100 200 300\r\n";
  }
  return "::Corvantis Data file::\r\nSpace Dock: 0\r\n" + std::to_string(count) + "\r\n" + notes +
         std::to_string(count) + "\r\n" + ports + "Sector data starts here...\r\n";
}

TEST(LargeUniverseReader, TheMenusCapsOnNotesAndPortsHoldUnderItsRulesOnly) {
  struct Case {
    int sectors;
    std::optional<SearchRules> rules;  // none: those of the size
    int records;
    int notesKept;
    int portsKept;
    int refusals;
  };
  const Case cases[] = {
      {MaxSector, {}, 30, 30, 30, 0},
      {MaxSector, {}, 500, MaxNotes, MaxPorts, (500 - MaxNotes) + (500 - MaxPorts)},
      {1001, {}, 500, 500, 500, 0},
      {20000, {}, 999, 999, 999, 0},
      // The rules, not the size, hold the caps.
      {MaxSector, ExactRules, 500, 500, 500, 0},
      {1001, MenuRules, 500, MaxNotes, MaxPorts, (500 - MaxNotes) + (500 - MaxPorts)},
  };
  for (const Case& c : cases) {
    const Read read = ReadAtSize(c.sectors, NotesAndPorts(c.records), c.rules);
    const std::string what =
        std::to_string(c.sectors) + " sectors, " + std::to_string(c.records) + " records" +
        (c.rules ? (*c.rules == MenuRules ? ", the menu's rules" : ", exact rules") : "");
    ASSERT_EQ(read.outcome.outcome, DatabaseOutcome::Read) << what;
    EXPECT_EQ(read.universe->noteCount, c.notesKept) << what;
    EXPECT_EQ(read.universe->portCount, c.portsKept) << what;
    EXPECT_EQ(static_cast<int>(read.warnings.size()), c.refusals) << what;
    // Each record where the reader put it, the last one too.
    const int last = c.notesKept;
    EXPECT_EQ(FindNote(*read.universe, last), last) << what;
    EXPECT_EQ(FindPort(*read.universe, c.portsKept), c.portsKept) << what;
    EXPECT_EQ(read.universe->ports[c.portsKept].amounts[2], 300) << what;
  }
}

TEST(LargeUniverseReader, SectorNumbersUpToTheLimitAndRefusalsNamingIt) {
  const std::string head =
      "::Corvantis Data file::\r\nSpace Dock: 65535\r\n0\r\n0\r\n"
      "Sector data starts here...\r\n";
  const std::string lines = "65535 2 40000 1 3 0\r\n40000 1 65535 -1 0\r\n1 1 2000 -1 0\r\n";
  const Read large = ReadAtSize(65535, head + lines);
  ASSERT_EQ(large.outcome.outcome, DatabaseOutcome::Read);
  EXPECT_EQ(large.warnings, std::vector<std::string>());
  EXPECT_EQ(large.universe->spaceDock, 65535);
  EXPECT_TRUE(HasWarp(*large.universe, 65535, 40000));
  EXPECT_TRUE(HasWarp(*large.universe, 40000, 65535));
  EXPECT_EQ(CountIncomingWarps(*large.universe, 65535), 1);
  EXPECT_EQ(CountIncomingWarps(*large.universe, 2000), 1);

  // At 1999 sectors: sector 2000 is beyond, and so are the numbers above
  // 32767, which still read as numbers.
  const Read middle = ReadAtSize(1999, head + lines);
  ASSERT_EQ(middle.outcome.outcome, DatabaseOutcome::Read);
  EXPECT_EQ(middle.warnings, (std::vector<std::string>{
                                 "bad Space Dock sector 65535 [1999]",
                                 "bad sector number 65535 [1999]",
                                 "bad sector number 40000 [1999]",
                                 "bad data for sector 1 [1999]",
                             }));

  // The menu program's size: numbers above 32767 are out of range, as
  // they have always been.
  const Read menu = ReadAtSize(MaxSector, head + lines);
  EXPECT_EQ(menu.outcome.outcome, DatabaseOutcome::Damaged);
  EXPECT_EQ(menu.outcome.message, "number out of range in the database file at line 2");
  // So they are under the menu's rules at any size.
  EXPECT_EQ(ReadAtSize(1999, head + lines, MenuRules).outcome.outcome, DatabaseOutcome::Damaged);
  // Above the largest universe, out of range at every size.
  const Read beyond = ReadAtSize(65535, head + "65536 0 -1 0\r\n");
  EXPECT_EQ(beyond.outcome.message, "number out of range in the database file at line 6");
}

TEST(LargeUniverseReader, TellsTheHighestSectorTheFileNamesWhereverItStands) {
  struct Case {
    const char* where;
    std::string database;
    int highest;
  };
  const std::string head = "::Corvantis Data file::\r\n";
  const std::string marker = "Sector data starts here...\r\n";
  const std::string lines = "7 1 8 -1 0\r\n";
  const Case cases[] = {
      {"nothing", head + "Space Dock: 0\r\n0\r\n0\r\n" + marker, 0},
      {"star dock", head + "Space Dock: 40000\r\n0\r\n0\r\n" + marker + lines, 40000},
      {"note", head + "Space Dock: 3\r\n1\r\n 9000 a note\r\n0\r\n" + marker + lines, 9000},
      {"note above the largest", head + "Space Dock: 3\r\n1\r\n99999 a note\r\n0\r\n" + marker,
       99999},
      {"port", head + "Space Dock: 3\r\n0\r\n1\r\n2500 1 2 3\r\n" + marker + lines, 2500},
      {"sector line", head + "Space Dock: 3\r\n0\r\n0\r\n" + marker + "6000 0 -1 0\r\n", 6000},
      {"warp", head + "Space Dock: 3\r\n0\r\n0\r\n" + marker + "7 2 8 12000 -1 0\r\n", 12000},
      // Up to where the reading stopped.
      {"damaged", head + "Space Dock: 3\r\n0\r\n0\r\n" + marker + "7 1 3000 -1 0\r\nx\r\n9000\r\n",
       3000},
  };
  for (const Case& c : cases) {
    // The same at every size, whether the sector is refused or not.
    for (const int sectors : {1999, LargestSectorCount}) {
      const Read read = ReadAtSize(sectors, c.database);
      EXPECT_EQ(read.outcome.highestSector, c.highest) << c.where << " at " << sectors;
    }
  }
}

TEST(LargeUniverseReader, SizingAgainEmptiesTheUniverse) {
  const Read read = ReadAtSize(5000, NotesAndPorts(100) + "4999 1 5000 2 0\r\n");
  Universe& universe = *read.universe;
  ASSERT_EQ(universe.sectors[4999].warpCount, 1);
  SizeUniverse(universe, MaxSector);
  EXPECT_EQ(universe.sectorCount, MaxSector);
  EXPECT_EQ(universe.sectors.size(), static_cast<std::size_t>(MaxSector) + 1);
  EXPECT_EQ(universe.noteCount, 0);
  EXPECT_EQ(universe.portCount, 0);
  EXPECT_EQ(NoteLimit(universe), MaxNotes);
  EXPECT_EQ(PortLimit(universe), MaxPorts);
  EXPECT_EQ(universe.incoming.start.size(), static_cast<std::size_t>(MaxSector) + 2);
}

}  // namespace
}  // namespace halcyra
