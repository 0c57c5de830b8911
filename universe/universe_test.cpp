/*
 * Checks the universe's lookups and the tunnel walk on small universes, most of them read from
 * database text so that the incoming index is built the way loading builds it. Where the reader
 * cannot produce a state, such as two records for one sector, the test writes the tables directly.
 * Tunnel cases compare the sectors visited as well as the length, which would not reveal a wrong
 * turn of equal length.
 */
#include "universe/universe.h"

#include <gtest/gtest.h>

#include <vector>

#include "universe/tunnel_walk.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::UniverseFromDatabase;
using testing::UniverseFromSectors;

// Keeps the sectors in the order the walk visits them, repeats included.
std::vector<int> TunnelSectors(const Universe& universe, SectorNumber deadEnd) {
  std::vector<int> walked;
  WalkTunnel(universe, deadEnd, [&](SectorNumber s) { walked.push_back(s); });
  return walked;
}

TEST(ClearedUniverse, IsEmptyForEveryQuery) {
  auto universe = std::make_unique<Universe>();
  ClearUniverse(*universe);
  // ASSERT rather than EXPECT ends the test at the first bad sector instead of repeating the
  // failure for up to a thousand.
  for (int s = 1; s <= MaxSector; ++s) {
    const SectorRecord& sector = universe->sectors[s];
    ASSERT_EQ(sector.warpCount, 0);
    ASSERT_EQ(sector.portClass, NoPort);
    ASSERT_EQ(sector.flags, 0);
    ASSERT_FALSE(HasWarp(*universe, static_cast<SectorNumber>(s), 0));
    ASSERT_EQ(CountIncomingWarps(*universe, s), 0);
    ASSERT_EQ(FindPort(*universe, s), 0);
    ASSERT_EQ(FindNote(*universe, s), 0);
  }
}

TEST(Warps, HasWarpLooksOnlyAtTheSlotsInUse) {
  // Sector 5 first has three warps; its second line keeps one, so slots 2
  // and 3 still hold 7 and 8 without counting.
  auto universe = UniverseFromSectors("5 3 6 7 8 -1 0\r\n5 1 6 -1 0\r\n9 3 1 2 3 -1 0\r\n");
  EXPECT_TRUE(HasWarp(*universe, 5, 6));
  EXPECT_FALSE(HasWarp(*universe, 5, 7));
  EXPECT_TRUE(HasWarp(*universe, 9, 3));  // the last slot in use
  // Warps are one-way: 5 leads to 6, but sector 6 has no warps of its own.
  EXPECT_FALSE(HasWarp(*universe, 6, 5));
}

TEST(Warps, IncomingWarpsCountEveryWarpAndNeverSectorZero) {
  auto universe =
      UniverseFromSectors("1 2 7 7 -1 0\r\n2 1 7 -1 0\r\n3 2 1 2 -1 0\r\n0 1 7 -1 0\r\n");
  EXPECT_EQ(CountIncomingWarps(*universe, 7), 3);  // sector 1 twice, 2 once; 0 not looked at
  EXPECT_EQ(CountIncomingWarps(*universe, 1), 1);
  EXPECT_EQ(CountIncomingWarps(*universe, 3), 0);
}

TEST(Records, FindPortAndFindNoteReturnTheHighestMatchingRecord) {
  auto universe = UniverseFromDatabase(
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n2\r\n   12 first\r\n   14 other\r\n0\r\n"
      "Sector data starts here...\r\n");
  EXPECT_EQ(FindNote(*universe, 12), 1);  // notes are found with no ports at all
  EXPECT_EQ(FindNote(*universe, 14), 2);
  EXPECT_EQ(FindNote(*universe, 13), 0);
  EXPECT_EQ(FindPort(*universe, 12), 0);
  // The reader never makes two records for one sector; built by hand, the
  // later one wins.
  universe->notes[3] = universe->notes[1];
  // Record 3 can be written without growing the table, which has MaxNotes + 1 records from the
  // start; raising the count is what brings it into the search.
  universe->noteCount = 3;
  EXPECT_EQ(FindNote(*universe, 12), 3);
  universe->portCount = 2;
  universe->ports[1].sector = 40;
  universe->ports[2].sector = 40;
  EXPECT_EQ(FindPort(*universe, 40), 2);
}

TEST(Tunnels, LengthCountsTheDeadEndAndTheTwoWarpSectorsAfterIt) {
  struct Case {
    const char* name;
    const char* sectors;
    SectorNumber deadEnd;
    std::vector<int> walked;
  };
  // The expected lists hold a sector again when the walk comes back to it. In the ring, 1 leads to
  // 2, 3 and 4, and 4 leads back to 2, which is counted a second time and ends the walk at length
  // 5. The two chain cases differ only in the slot order of sector 11, so the way back to 10 must
  // not be taken in either order.
  const Case cases[] = {
      {"into unexplored", "1 1 2 -1 0\r\n", 1, {1}},
      {"into a dead end", "1 1 2 -1 0\r\n2 1 1 -1 0\r\n", 1, {1}},
      {"into a junction", "1 1 2 -1 0\r\n2 3 1 3 4 -1 0\r\n", 1, {1}},
      {"two-warp chain",
       "10 1 11 -1 0\r\n11 2 10 12 -1 0\r\n12 2 13 11 -1 0\r\n13 3 1 2 3 -1 0\r\n",
       10,
       {10, 11, 12}},
      {"back warp listed second",
       "10 1 11 -1 0\r\n11 2 12 10 -1 0\r\n12 2 13 11 -1 0\r\n13 3 1 2 3 -1 0\r\n",
       10,
       {10, 11, 12}},
      {"ring entered one way",
       "1 1 2 -1 0\r\n2 2 3 9 -1 0\r\n3 2 4 9 -1 0\r\n4 2 2 9 -1 0\r\n",
       1,
       {1, 2, 3, 4, 2}},
      {"turning back along the way it came",
       "1 1 2 -1 0\r\n2 2 3 1 -1 0\r\n3 2 2 2 -1 0\r\n",
       1,
       {1, 2, 3, 2}},
      {"self warp", "1 1 2 -1 0\r\n2 2 2 2 -1 0\r\n", 1, {1, 2, 2}},
      {"same destination twice", "1 1 2 -1 0\r\n2 2 3 3 -1 0\r\n3 2 2 2 -1 0\r\n", 1, {1, 2, 3, 2}},
  };
  for (const Case& c : cases) {
    auto universe = UniverseFromSectors(c.sectors);
    EXPECT_EQ(TunnelSectors(*universe, c.deadEnd), c.walked) << c.name;
    EXPECT_EQ(TunnelLength(*universe, c.deadEnd), static_cast<int>(c.walked.size())) << c.name;
  }
}

TEST(Tunnels, EveryWalkEndsOnAnyUniverse) {
  // Every sector with two warps into a small ring of sectors: walks cycle
  // through every kind of arrival and must still end.
  std::string lines;
  // Sectors 7, 14, 21 and 28 get one warp and serve as dead ends. The first warp lands in 1..5 and
  // the second on 1 or 4, and sectors 1..5 have two warps each, so no walk meets a junction, a
  // dead end or an unexplored sector that would stop it.
  for (int s = 1; s <= 30; ++s) {
    lines +=
        std::to_string(s) +
        (s % 7 == 0 ? " 1 " + std::to_string(s % 5 + 1)
                    : " 2 " + std::to_string(s % 5 + 1) + " " + std::to_string((s * 3) % 6 + 1)) +
        " -1 0\r\n";
  }
  auto universe = UniverseFromSectors(lines);
  for (int s = 1; s <= 30; ++s) {
    // TunnelLength requires a sector with exactly one warp, so the others are not used as starts.
    if (universe->sectors[s].warpCount != 1) continue;
    const int length = TunnelLength(*universe, static_cast<SectorNumber>(s));
    EXPECT_GE(length, 1);
    EXPECT_LE(length, 2 * (MaxSector + 1) + 1);
  }
}

}  // namespace
}  // namespace halcyra
