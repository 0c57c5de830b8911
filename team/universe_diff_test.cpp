/*
 * Tests DiffUniverses on a universe against its equal, on a small hand-written pair and on the
 * result of a merge. The merge test cuts two partial views from one generated universe, merges
 * them and checks each change from the second view to the result against what the first view says.
 */
#include "team/universe_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "team/team_fixture.h"
#include "team/universe_merge.h"
#include "universe/sector_knowledge.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::PartialView;

TEST(DiffUniverses, AUniverseAgainstItselfIsEmpty) {
  for (const char* name : {"realistic-2", "dense-1"}) {
    // Two separate objects are built from one name, so the empty result rests on their contents.
    const auto universe = testing::GeneratedUniverse(name);
    const auto again = testing::GeneratedUniverse(name);
    EXPECT_TRUE(DiffUniverses(*universe, *again).empty()) << name;
  }
}

TEST(DiffUniverses, AWarpChangedBothWaysIsListedOnceAtTheLowerSector) {
  // A line starts with the sector, its warp count and its warps: 5 2 1 9 is sector 5 with warps to
  // 1 and 9. Nothing is listed at 5, as its new warp to 1 appears at sector 1.
  const auto before = testing::UniverseFromSectors("1 1 9 -1 0\n9 1 1 -1 0\n5 1 9 -1 0\n");
  const auto after = testing::UniverseFromSectors("1 1 5 -1 0\n9 1 5 -1 0\n5 2 1 9 -1 0\n");
  const std::vector<SectorChange> changes = DiffUniverses(*before, *after);
  // 1 <-> 5 added (1 -> 5 and 5 -> 1 are new); 1 <-> 9 removed, 9 -> 1 not
  // listed again at 9; 9 -> 5 added one way (5 -> 9 was there already).
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].kind, ChangeKind::WarpAdded);
  EXPECT_EQ(changes[0].sector, 1);
  EXPECT_EQ(changes[0].to, 5);
  EXPECT_TRUE(changes[0].bothWays);
  EXPECT_EQ(changes[1].kind, ChangeKind::WarpRemoved);
  EXPECT_EQ(changes[1].to, 9);
  EXPECT_TRUE(changes[1].bothWays);
  EXPECT_EQ(changes[2].kind, ChangeKind::WarpAdded);
  EXPECT_EQ(changes[2].sector, 9);
  EXPECT_EQ(changes[2].to, 5);
  EXPECT_FALSE(changes[2].bothWays);
}

// After merging A into B, B against the result lists only what A alone
// knew, each change saying what A says.
void ExpectOnlyWhatTheOtherKnew(const Universe& truth, SectorNumber startA, SectorNumber startB,
                                int count) {
  std::vector<bool> knownA(static_cast<std::size_t>(truth.sectorCount) + 1, false);
  std::vector<bool> knownB = knownA;
  const auto a = PartialView(truth, startA, count, knownA);
  const auto b = PartialView(truth, startB, count, knownB);
  // The merge prefers the later input, so b comes last: where both views explored a sector, b's
  // line stays and its warps show no change.
  const Universe* inputs[] = {a.get(), b.get()};
  auto merged = std::make_unique<Universe>();
  MergeFigures figures;
  MergeUniverses(inputs, *merged, figures);
  const std::vector<SectorChange> changes = DiffUniverses(*b, *merged);
  // An empty list would leave the loop below nothing to check.
  ASSERT_FALSE(changes.empty());

  RecordIndex index;
  IndexRecords(*a, index);
  int explored = 0;
  for (const SectorChange& change : changes) {
    const int s = change.sector;
    const SectorRecord& record = a->sectors[s];
    switch (change.kind) {
      case ChangeKind::StarDockMoved:
        EXPECT_EQ(change.after, a->spaceDock);
        break;
      case ChangeKind::Explored:
        EXPECT_TRUE(knownA[s] && !knownB[s]) << s;
        ++explored;
        break;
      case ChangeKind::WarpAdded:
        // A warp added both ways is listed at its lower sector, which A may not have explored, so
        // either end will do.
        EXPECT_TRUE(knownA[s] || knownA[change.to]) << s;
        EXPECT_TRUE(HasWarp(*a, s, change.to) || HasWarp(*a, change.to, s)) << s;
        break;
      case ChangeKind::PortClass:
        EXPECT_EQ(change.after, record.portClass) << s;
        break;
      case ChangeKind::PortAdded:
        EXPECT_NE(index.port[s], 0) << s;
        break;
      case ChangeKind::Marks:
        EXPECT_EQ(change.after, record.flags & ComparedFlags) << s;
        break;
      case ChangeKind::NoteAdded:
        EXPECT_NE(index.note[s], 0) << s;
        break;
      // The remaining kinds would mean that the merge dropped or altered something b had, so they
      // fail the test.
      default:
        ADD_FAILURE() << "sector " << s << ": B knew better, change "
                      << static_cast<int>(change.kind);
    }
  }
  int onlyA = 0;
  for (int s = 1; s <= truth.sectorCount; ++s) onlyA += knownA[s] && !knownB[s];
  // The loop shows that no wrong sector is listed as explored; this count shows that none is
  // missing.
  EXPECT_EQ(explored, onlyA);
}

TEST(DiffUniverses, AfterAMergeListsOnlyWhatTheOtherPlayerKnew) {
  const auto truth = testing::GeneratedUniverse("realistic-2");
  ExpectOnlyWhatTheOtherKnew(*truth, 1, 600, 400);
  // A starts on the Star Dock here, so its view is sure to hold the dock.
  ExpectOnlyWhatTheOtherKnew(*truth, truth->spaceDock, 17, 300);
}

}  // namespace
}  // namespace halcyra
