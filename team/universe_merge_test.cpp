/*
 * Builds small databases as text, reads them with the real reader, merges them and compares the
 * result and the figures. Database makes one text; MergeTexts reads a list of them, oldest first,
 * and hands the universes to MergeUniverses. The last tests work the other way round: they cut
 * partial views out of one whole universe and expect the merge to give back just the part the
 * views knew.
 */
#include "team/universe_merge.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "team/team_fixture.h"
#include "universe/sector_knowledge.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::PartialView;
using testing::ReadUniverse;

// A database of one Star Dock, notes ("sector text" each), ports (whole
// lines) and sector lines.
std::string Database(int dock, const std::vector<std::string>& notes,
                     const std::vector<std::string>& ports, const std::string& sectors) {
  // The counts are taken from the vectors, so they always agree with the lines that follow. The
  // sectors text goes in unchanged, so a case ends each of its sector lines with CR LF itself.
  std::string text = "::Corvantis Data file::\r\nSpace Dock: " + std::to_string(dock) + "\r\n";
  text += std::to_string(notes.size()) + "\r\n";
  for (const std::string& note : notes) {
    // Only the first blank separates sector and text: "3 old note of 3" gives sector "3" and the
    // text "old note of 3".
    const std::size_t blank = note.find(' ');
    std::string sector = note.substr(0, blank);
    // Right-aligns the sector in five columns, so "3" gets four blanks. The subtraction is
    // unsigned, so a sector may have five digits at most.
    text += std::string(5 - sector.size(), ' ') + sector + ' ' + note.substr(blank + 1) + "\r\n";
  }
  text += std::to_string(ports.size()) + "\r\n";
  for (const std::string& port : ports) text += port + "\r\n";
  return text + "Sector data starts here...\r\n" + sectors;
}

struct Merged {
  std::vector<std::unique_ptr<Universe>> inputs;
  Universe result;
  MergeFigures figures;
};

std::unique_ptr<Merged> MergeTexts(const std::vector<std::string>& texts) {
  auto merged = std::make_unique<Merged>();
  // MergeUniverses takes plain pointers, while merged->inputs owns the universes. The pointers
  // stay valid as that vector grows, because moving a unique_ptr leaves its universe where it is.
  std::vector<const Universe*> inputs;
  for (const std::string& text : texts) {
    std::string warnings;  // the refused slots some cases hold
    merged->inputs.push_back(ReadUniverse(text, MaxSector, &warnings));
    inputs.push_back(merged->inputs.back().get());
  }
  MergeUniverses(inputs, merged->result, merged->figures);
  return merged;
}

// Warps lie in slots 1 to warpCount, and slot 0 is skipped. They are copied in stored order, zeros
// included, so comparing two results checks the order too.
std::vector<SectorNumber> Slots(const Universe& universe, int sector) {
  const SectorRecord& record = universe.sectors[sector];
  return {record.warps + 1, record.warps + 1 + record.warpCount};
}

TEST(MergeUniverses, TakesEachSectorLineFromTheLatestFileThatExploredIt) {
  // A sector line holds the sector, its number of warps, the warps, the port class and the flags:
  // "1 2 2 3 4 0" is sector 1 with warps to 2 and 3, class 4 and flags 0.
  const auto merged = MergeTexts({
      Database(0, {}, {},
               "1 2 2 3 4 0\r\n"  // explored in the first file only
               "2 1 1 -1 0\r\n"   // explored in both: the second wins
               "3 0 5 4\r\n"      // a line without warps in both: the second wins
               "5 1 1 -1 0\r\n"),
      Database(0, {}, {},
               "1 0 7 8\r\n"  // unexplored here: the first file's line stays
               "2 1 1 3 0\r\n"
               "3 0 6 0\r\n"
               "4 0 -1 4\r\n"),  // a mark of a sector nobody explored
  });
  const Universe& result = merged->result;
  EXPECT_EQ(Slots(result, 1), (std::vector<SectorNumber>{2, 3}));
  EXPECT_EQ(result.sectors[1].portClass, 4);
  EXPECT_EQ(result.sectors[2].portClass, 3);
  EXPECT_EQ(result.sectors[3].portClass, 6);
  // The winning line counts as a whole: the flags 4 of the first file's line must not be mixed
  // into the second's 0.
  EXPECT_EQ(result.sectors[3].flags, 0);
  EXPECT_EQ(result.sectors[4].flags, 4);
  EXPECT_EQ(Slots(result, 5), (std::vector<SectorNumber>{1}));
  // The first file has lines for 1, 2, 3 and 5, the second for 1 to 4. The first wins 1 and 5, the
  // second 2, 3 and 4, which together make the five lines of the result.
  EXPECT_EQ(merged->figures.sectorsGiven, (std::vector<int>{4, 4}));
  EXPECT_EQ(merged->figures.sectorsWon, (std::vector<int>{2, 3}));
  EXPECT_EQ(merged->figures.sectors, 5);
  EXPECT_EQ(merged->figures.explored, 3);
  // Sector 2 differs only in its port class, and that is no conflict.
  EXPECT_TRUE(merged->figures.conflicts.empty());
}

TEST(MergeUniverses, ComparesWarpsAsSetsAndKeepsTheWinnersOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;   // the line of sector 1 in each file, oldest first
    std::vector<SectorNumber> slots;  // sector 1's warp slots in the result
    std::vector<int> losers;          // the files in conflict with the winner; none: no conflict
  };
  // The slots expected are those of the winning line, repeats and zeros included. With three
  // files, a loser is one that differs from the winner: {2, 3} agrees with the winner's 3, 2, so
  // only the middle file with {2, 4} is listed.
  const Case cases[] = {
      {"same warps in another order", {"1 3 2 3 4 -1 0", "1 3 4 2 3 -1 0"}, {4, 2, 3}, {}},
      {"a warp listed twice", {"1 2 2 3 -1 0", "1 3 3 2 3 -1 0"}, {3, 2, 3}, {}},
      {"a refused slot is no warp", {"1 2 2 3 -1 0", "1 3 2 0 3 -1 0"}, {2, 0, 3}, {}},
      {"one warp more", {"1 2 2 3 -1 0", "1 3 2 3 4 -1 0"}, {2, 3, 4}, {0}},
      {"one warp fewer", {"1 3 2 3 4 -1 0", "1 2 2 3 -1 0"}, {2, 3}, {0}},
      {"an unexplored line is no disagreement", {"1 2 2 3 -1 0", "1 0 -1 0"}, {2, 3}, {}},
      {"three files, the middle one differs",
       {"1 2 2 3 -1 0", "1 2 2 4 -1 0", "1 2 3 2 -1 0"},
       {3, 2},
       {1}},
      {"three files, both earlier differ", {"1 1 2 -1 0", "1 1 3 -1 0", "1 1 4 -1 0"}, {4}, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    for (const std::string& line : c.lines) texts.push_back(Database(0, {}, {}, line + "\r\n"));
    const auto merged = MergeTexts(texts);
    EXPECT_EQ(Slots(merged->result, 1), c.slots) << c.name;
    if (c.losers.empty()) {
      EXPECT_TRUE(merged->figures.conflicts.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(merged->figures.conflicts.size(), 1u) << c.name;
    const MergeConflict& conflict = merged->figures.conflicts[0];
    EXPECT_EQ(conflict.kind, MergeConflictKind::Warps) << c.name;
    EXPECT_EQ(conflict.sector, 1) << c.name;
    // In every case that has losers the last file explored sector 1, so it is the winner.
    EXPECT_EQ(conflict.winner, static_cast<int>(c.lines.size()) - 1) << c.name;
    EXPECT_EQ(conflict.losers, c.losers) << c.name;
  }
}

TEST(MergeUniverses, StarDockIsTheLatestKnownAndTwoDifferentOnesConflict) {
  struct Case {
    std::vector<int> docks;
    int merged;
    std::vector<int> losers;  // empty: no conflict
  };
  // A dock of 0 means none known, so it neither wins over a known dock nor conflicts. In {7, 5, 0}
  // file 1 wins with 5 and file 0 loses; in {5, 6, 5} the first file agrees with the last, so only
  // file 1 loses.
  const Case cases[] = {
      {{5, 0}, 5, {}},  {{0, 7}, 7, {}},     {{0, 0}, 0, {}},     {{5, 5}, 5, {}},
      {{5, 7}, 7, {0}}, {{7, 5, 0}, 5, {0}}, {{5, 6, 5}, 5, {1}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    for (const int dock : c.docks) texts.push_back(Database(dock, {}, {}, ""));
    const auto merged = MergeTexts(texts);
    EXPECT_EQ(merged->result.spaceDock, c.merged) << ::testing::PrintToString(c.docks);
    if (c.losers.empty()) {
      EXPECT_TRUE(merged->figures.conflicts.empty()) << ::testing::PrintToString(c.docks);
    } else {
      ASSERT_EQ(merged->figures.conflicts.size(), 1u);
      EXPECT_EQ(merged->figures.conflicts[0].kind, MergeConflictKind::StarDock);
      EXPECT_EQ(merged->figures.conflicts[0].losers, c.losers);
    }
  }
}

TEST(MergeUniverses, PortsAndNotesComeFromTheLatestFileThatHasThem) {
  const auto merged = MergeTexts({
      Database(0, {"3 old note of 3", "4 only the first knows 4"},
               {"3 100 200 300", "5 1 2 3 10 20 30 4 5 6"}, "3 1 4 2 0\r\n"),
      Database(0, {"3 new note of 3", "9 only the second knows 9"}, {"3 111 222 333"},
               "3 1 4 2 0\r\n9 1 3 -1 8\r\n"),
  });
  const Universe& result = merged->result;
  ASSERT_EQ(result.portCount, 2);
  // Port records start at index 1. The port of sector 3 comes from the second file and that of 5
  // from the first, yet they stand in sector order.
  EXPECT_EQ(result.ports[1].sector, 3);
  EXPECT_EQ(result.ports[1].amounts[0], 111);
  EXPECT_EQ(result.ports[2].sector, 5);
  // After the sector, a port line gives three amounts, three percents and three second amounts, so
  // the 30 is percents[2] and the 5 near the end is secondAmounts[1].
  EXPECT_EQ(result.ports[2].percents[2], 30);
  EXPECT_EQ(result.ports[2].secondAmounts[1], 5);
  std::string_view text;
  ASSERT_EQ(result.noteCount, 3);
  ASSERT_TRUE(NoteOf(result, 3, text));
  EXPECT_EQ(text, "new note of 3");
  ASSERT_TRUE(NoteOf(result, 4, text));
  EXPECT_EQ(text, "only the first knows 4");
  ASSERT_TRUE(NoteOf(result, 9, text));
  EXPECT_EQ(text, "only the second knows 9");
  // Each noted sector carries the note mark; a sector known only by its note
  // gets a line for it.
  EXPECT_EQ(result.sectors[4].flags, FlagNote);
  // The note mark joins the flags 8 of the sector's own line and does not replace them.
  EXPECT_EQ(result.sectors[9].flags, FlagSpaceLane | FlagNote);
  EXPECT_TRUE(merged->figures.conflicts.empty());
}

TEST(MergeUniverses, HoldsMoreNotesAndPortsThanTheMenuProgramKeeps) {
  std::vector<std::string> notes[2];
  std::vector<std::string> ports[2];
  for (int i = 0; i < 2; ++i) {
    // The second file's sectors start at 501, so its 300 ports (501 to 800) never meet the first's
    // (1 to 300). No record replaces another, and the totals must be plain sums.
    for (int k = 1; k <= MaxNotes; ++k) notes[i].push_back(std::to_string(i * 500 + k) + " n");
    for (int k = 1; k <= 300; ++k) ports[i].push_back(std::to_string(i * 500 + k) + " 1 2 3");
  }
  const auto merged =
      MergeTexts({Database(0, notes[0], ports[0], ""), Database(0, notes[1], ports[1], "")});
  EXPECT_EQ(merged->result.noteCount, 2 * MaxNotes);
  EXPECT_EQ(merged->result.portCount, 600);
  EXPECT_EQ(merged->figures.notes, 2 * MaxNotes);
  EXPECT_EQ(merged->figures.ports, 600);
}

// Players who each explored a part of one universe from a different start
// merge to the part any of them explored, exactly as the universe has it.
void ExpectViewsMergeToTheKnownPart(const Universe& truth, std::vector<SectorNumber> starts,
                                    int count) {
  // One vector serves all views, so it ends up holding the union of what they know. The extra
  // element lets sector numbers be used directly as indexes.
  std::vector<bool> known(static_cast<std::size_t>(truth.sectorCount) + 1, false);
  std::vector<std::unique_ptr<Universe>> views;
  std::vector<const Universe*> inputs;
  for (const SectorNumber start : starts) {
    views.push_back(PartialView(truth, start, count, known));
    inputs.push_back(views.back().get());
  }
  auto result = std::make_unique<Universe>();
  MergeFigures figures;
  MergeUniverses(inputs, *result, figures);
  // All views are cut from the same truth, so they cannot disagree.
  EXPECT_TRUE(figures.conflicts.empty());

  RecordIndex truthIndex;
  RecordIndex resultIndex;
  IndexRecords(truth, truthIndex);
  IndexRecords(*result, resultIndex);
  int explored = 0;
  for (int s = 1; s <= truth.sectorCount; ++s) {
    const SectorRecord& got = result->sectors[s];
    // A sector that no view knew must leave no trace: no line, no port and no note.
    if (!known[s]) {
      ASSERT_FALSE(HasSectorLine(*result, s)) << "sector " << s;
      ASSERT_EQ(resultIndex.port[s], 0) << "sector " << s;
      ASSERT_EQ(resultIndex.note[s], 0) << "sector " << s;
      continue;
    }
    ++explored;
    const SectorRecord& want = truth.sectors[s];
    ASSERT_EQ(Slots(*result, s), Slots(truth, s)) << "sector " << s;
    ASSERT_EQ(got.portClass, want.portClass) << "sector " << s;
    // The merge marks every noted sector, so the mark is expected even where the truth's own flags
    // lack it.
    const int noteMark = truthIndex.note[s] != 0 ? FlagNote : 0;
    ASSERT_EQ(got.flags, want.flags | noteMark) << "sector " << s;
    const PortRecord* wantPort = PortOf(truth, truthIndex, s);
    const PortRecord* gotPort = PortOf(*result, resultIndex, s);
    // Failing here ends the check, so the memcmp below never gets a null gotPort.
    ASSERT_EQ(gotPort == nullptr, wantPort == nullptr) << "sector " << s;
    if (wantPort != nullptr) {
      EXPECT_EQ(std::memcmp(gotPort, wantPort, sizeof *wantPort), 0) << "sector " << s;
    }
    std::string_view gotNote;
    std::string_view wantNote;
    ASSERT_EQ(NoteOf(*result, s, gotNote), NoteOf(truth, s, wantNote)) << "sector " << s;
    EXPECT_EQ(gotNote, wantNote) << "sector " << s;
  }
  EXPECT_EQ(figures.explored, explored);
  // The dock is expected back only when its sector lies in the known part.
  EXPECT_EQ(result->spaceDock, known[truth.spaceDock] ? truth.spaceDock : 0);
}

TEST(MergeUniverses, PartialViewsOfAGeneratedUniverseGiveBackItsKnownPart) {
  const auto truth = testing::GeneratedUniverse("realistic-2");
  ExpectViewsMergeToTheKnownPart(*truth, {1, 500, 900}, 350);
  // Starting one view at the dock itself covers the case where the merged Star Dock is known.
  ExpectViewsMergeToTheKnownPart(*truth, {truth->spaceDock, 2}, 600);
}

TEST(MergeUniverses, PartialViewsAt20000Sectors) {
  const auto truth = ReadUniverse(
      testing::ReadFileBytes(std::string(HALCYRA_TEST_UNIVERSES) + "/realistic-20000.txt"), 20000);
  ExpectViewsMergeToTheKnownPart(*truth, {1, 10000, 19000}, 8000);
}

}  // namespace
}  // namespace halcyra
