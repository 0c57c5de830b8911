// The traffic search against the distance engine's plain forward search:
// the same sectors reached, from the same sectors, in the same steps, with
// the same refusals of a full queue.
#include "traffic/forward_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "routes/distances.h"
#include "routes/search_notes.h"
#include "universe/database_reader.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::SearchShape;
using testing::SearchShapes;
using testing::UniverseFromSectors;
using testing::UniverseOfShape;

// The tree is held on the heap because RouteTree carries its marks as an array of the largest
// size. Each search gets a new one, so nothing an earlier search left in a tree can hide a
// mistake.
struct Searched {
  std::string output;
  std::unique_ptr<RouteTree> tree = std::make_unique<RouteTree>();
};

Searched Search(const ForwardWarps& warps, SectorNumber source) {
  testing::ScriptedConsole console;
  ConsoleSearchNotes notes(console.console);
  Searched searched;
  SearchRoutes(notes, warps, source, *searched.tree);
  // Read once the search is over, so it holds the start message and any refusals.
  searched.output = console.Output();
  return searched;
}

// Checks that tree holds exactly the sectors table reached, each hanging
// from its predecessor at its distance. Sector 0, which the plain search
// queues but never reaches while entry 0 is not -1, may stand in the tree
// as a leaf.
void ExpectSameRoutes(const RouteTree& tree, const DistanceTable& table) {
  ASSERT_GE(tree.count, 1);
  // The source's turn begins when it alone is queued, so its children start at entry 1. With
  // starts that never fall and a last one equal to count, entries 1 to count - 1 each belong to
  // exactly one parent.
  ASSERT_EQ(tree.childStart[0], 1);
  std::vector<int> entryOf(MaxSector + 1, -1);
  // One pass fills the depths: a child stands after its parent, so depth[k] is final when the loop
  // reaches k.
  std::vector<int> depth(static_cast<std::size_t>(tree.count), 0);
  for (int k = 0; k < tree.count; ++k) {
    ASSERT_LE(tree.childStart[k], tree.childStart[k + 1]) << "entry " << k;
    for (int child = tree.childStart[k]; child < tree.childStart[k + 1]; ++child) {
      ASSERT_GT(child, k);
      depth[static_cast<std::size_t>(child)] = depth[static_cast<std::size_t>(k)] + 1;
    }
    const int sector = tree.sectors[k];
    // Checked before sector is used as an index: an unused slot's number, N + 1 or more, must
    // never be queued, and one above MaxSector would lie past the end of entryOf.
    ASSERT_TRUE(sector >= 0 && sector <= MaxSector) << "entry " << k;
    // Left out of entryOf, since the table has no route to compare it with.
    if (sector == 0) {
      EXPECT_EQ(tree.childStart[k], tree.childStart[k + 1]) << "sector 0 leads nowhere";
      continue;
    }
    ASSERT_EQ(entryOf[static_cast<std::size_t>(sector)], -1) << "sector " << sector << " twice";
    entryOf[static_cast<std::size_t>(sector)] = k;
  }
  ASSERT_EQ(tree.childStart[tree.count], tree.count);
  // Goes through the sectors rather than the entries, so a sector missing from the tree fails as
  // well as one too many.
  for (int s = 1; s <= MaxSector; ++s) {
    const int k = entryOf[static_cast<std::size_t>(s)];
    const DistanceEntry& entry = table.entries[s];
    if (entry.distance == Unreachable) {
      ASSERT_EQ(k, -1) << "sector " << s << " is not reached";
      continue;
    }
    ASSERT_NE(k, -1) << "sector " << s << " is reached";
    ASSERT_EQ(depth[static_cast<std::size_t>(k)], entry.distance) << "sector " << s;
    if (k == 0) continue;
    // The parent is the first entry whose children end after k. With starts 1, 3, 3, 4, 5, 5 and k
    // = 3 the scan passes entries 0 and 1 and stops at 2, as childStart[3] is 4. It ends by count
    // - 1 at the latest, because childStart[count] is count.
    int parent = 0;
    while (tree.childStart[parent + 1] <= k) ++parent;
    ASSERT_EQ(tree.sectors[parent], entry.predecessor) << "sector " << s;
  }
}

TEST(SearchRoutes, FindsTheRoutesOfThePlainForwardSearch) {
  std::vector<SectorNumber> sources = {1, MaxSector};
  for (int s = 37; s < MaxSector; s += 37) sources.push_back(static_cast<SectorNumber>(s));
  // These two show that the shapes really produce a refusal and a queued sector 0; without them
  // the comparison could pass with neither case met.
  bool overflowed = false;
  bool queuedSectorZero = false;
  for (const SearchShape& shape : SearchShapes()) {
    auto universe = UniverseOfShape(shape);
    auto warps = std::make_unique<ForwardWarps>();
    // Built once for each shape: a search only reads the warps, so all sources share them.
    BuildForwardWarps(*universe, *warps);
    for (const SectorNumber source : sources) {
      SCOPED_TRACE(::testing::Message() << shape.name << ", source " << source);
      testing::ScriptedConsole plain;
      ConsoleSearchNotes plainNotes(plain.console);
      // Entry 0 as the program keeps it: never -1, so never reached.
      DistanceTable table{};
      ComputeDistances(plainNotes, *universe, source, table, false, true);
      const Searched searched = Search(*warps, source);
      ASSERT_EQ(searched.output, plain.Output());
      ExpectSameRoutes(*searched.tree, table);
      overflowed = overflowed || plain.Output().find("queue full!") != std::string::npos;
      // Stops at count because the slots after it may still hold the 0 that SizeTree filled them
      // with, which is not a queued sector.
      for (int k = 0; k < searched.tree->count; ++k) {
        queuedSectorZero = queuedSectorZero || searched.tree->sectors[k] == 0;
      }
    }
  }
  EXPECT_TRUE(overflowed);
  EXPECT_TRUE(queuedSectorZero);
}

TEST(SearchRoutes, ChildrenFollowTheirSectorInSlotOrder) {
  // 1 warps to 4, 2, 4 again and itself; 2 to 3 and 4; 3 to 5 (unexplored).
  auto universe = UniverseFromSectors("1 4 4 2 4 1 -1 0\r\n2 2 3 4 -1 0\r\n3 1 5 -1 0\r\n");
  auto warps = std::make_unique<ForwardWarps>();
  BuildForwardWarps(*universe, *warps);
  const Searched searched = Search(*warps, 1);
  EXPECT_EQ(searched.output, "Computing distances...\n");
  const RouteTree& tree = *searched.tree;
  // Sector 1 queues 4 and 2; the second 4 and 1 itself are already marked. Sector 4 adds nothing,
  // so entries 1 and 2 both start at 3. Sector 2 then adds only 3, and 3 adds 5.
  ASSERT_EQ(tree.count, 5);
  const int sectors[] = {1, 4, 2, 3, 5};
  const int childStart[] = {1, 3, 3, 4, 5, 5};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(tree.sectors[k], sectors[k]) << "entry " << k;
  // One start more than there are entries: the last closes the range of entry 4.
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(tree.childStart[k], childStart[k]) << "entry " << k;
  EXPECT_EQ(warps->explored[1], 1);
  EXPECT_EQ(warps->explored[5], 0);
}

TEST(SearchRoutes, TheRulesAndNotTheSizeChooseWhichSectorsAreQueued) {
  // As above with 4 explored. Under the exact rules 5, unexplored, ends no
  // route and stays out of the tree; under the menu's it is a leaf, at any
  // size.
  struct Case {
    int sectors;
    SearchRules rules;
    std::vector<int> sectorsQueued;
    std::vector<int> childStart;
  };
  // Under the exact rules the mark of 5 starts at 0, as explored[5] is, so the turn of 3 queues
  // nothing and the last two starts are both 4.
  const Case cases[] = {
      {1200, ExactRules, {1, 4, 2, 3}, {1, 3, 3, 4, 4}},
      {MaxSector, ExactRules, {1, 4, 2, 3}, {1, 3, 3, 4, 4}},
      {1200, MenuRules, {1, 4, 2, 3, 5}, {1, 3, 3, 4, 5, 5}},
      {MaxSector, MenuRules, {1, 4, 2, 3, 5}, {1, 3, 3, 4, 5, 5}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.sectors) + " sectors, " +
                             (c.rules == MenuRules ? "the menu's rules" : "exact rules");
    auto universe = std::make_unique<Universe>();
    // The size and rules must be in the universe before BuildForwardWarps, which takes the sector
    // count and the choice of queue from it.
    SizeUniverse(*universe, c.sectors, c.rules);
    testing::ScriptedConsole reader;
    ReadDatabase(reader.console, *universe,
                 std::string(testing::EmptyDatabaseHead) +
                     "1 4 4 2 4 1 -1 0\r\n2 2 3 4 -1 0\r\n3 1 5 -1 0\r\n4 1 1 -1 0\r\n");
    auto warps = std::make_unique<ForwardWarps>();
    BuildForwardWarps(*universe, *warps);
    const Searched searched = Search(*warps, 1);
    const RouteTree& tree = *searched.tree;
    // Stops this test on a wrong count, so the ranges below compare as many entries as expected.
    ASSERT_EQ(tree.count, static_cast<int>(c.sectorsQueued.size())) << what;
    // Only the entries in use are compared, as the vectors are sized to the universe, N + 2.
    EXPECT_EQ(std::vector<int>(tree.sectors.begin(), tree.sectors.begin() + tree.count),
              c.sectorsQueued)
        << what;
    EXPECT_EQ(std::vector<int>(tree.childStart.begin(), tree.childStart.begin() + tree.count + 1),
              c.childStart)
        << what;
  }
}

}  // namespace
}  // namespace halcyra
