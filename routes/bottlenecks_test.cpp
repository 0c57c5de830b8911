/*
 * Tests the bottle walk on small universes written as sector lines, first one call at a time and
 * then in whole runs. Two overloads without a memo parameter give each call a cleared memo, so one
 * table case cannot help another. PlainIsClosed and PlainBottleLength repeat the search without
 * remembering anything; random universes and the sample go through both versions, with one memo
 * shared by the dead ends of a universe. The last tests hold the dialogue's text against expected
 * output and against the figures of ComputeBottles.
 */
#include "routes/bottlenecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "routes/written_figures_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::ReadBottleReport;
using testing::WrittenBottles;

using testing::UniverseFromDatabase;
using testing::UniverseFromSectors;

// The questions of the bottle walk asked one at a time, each with a memo of
// its own, as at the start of a run.
struct FreshMemo {
  std::unique_ptr<BranchMemo> memo = std::make_unique<BranchMemo>();
  // Sized for MaxSector, so callers need not pass a sector count.
  FreshMemo() { ClearBranchMemo(*memo, MaxSector); }
};

SectorNumber NextBottleSector(const Universe& universe, SectorNumber sector, SectorNumber previous,
                              int limit) {
  // The temporary FreshMemo lives until the end of the full expression, so the memo outlasts the
  // call that uses it. The fifth argument picks the overload under test; without it this function
  // would call itself.
  return NextBottleSector(universe, sector, previous, limit, *FreshMemo().memo);
}

int BottleLength(const Universe& universe, SectorNumber deadEnd, SectorNumber& end) {
  return BottleLength(universe, deadEnd, end, *FreshMemo().memo);
}

// Sector lines "sector warps..." with no port and no flags.
std::string Sectors(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string sector;
    words >> sector;
    std::vector<std::string> warps;
    for (std::string w; words >> w;) warps.push_back(w);
    // The count is taken from the words, so "5 1 6 7" becomes "5 3 1 6 7 -1 0". A sector that
    // others warp to but that has no line of its own is unexplored, which many cases rely on.
    text += sector + " " + std::to_string(warps.size());
    for (const std::string& w : warps) text += " " + w;
    text += " -1 0\r\n";
  }
  return text;
}

// Dead ends 1 and 6 off sector 5, the way on through the two-way corridor 7
// to 100, from which two ways lead on (into unexplored sectors).
const std::vector<std::string> TwoDeadEndsBehindACorridor = {"1 5", "5 1 6 7", "6 5", "7 5 100",
                                                             "100 7 101 102"};

// A chain 11..30 from dead end 1, each chain sector 10+i with a pocket dead
// end 40+i of depth 1 and one way on; 31 is unexplored.
std::vector<std::string> ChainWithPockets() {
  std::vector<std::string> lines = {"1 11"};
  // The first pass gives "11 1 41 12" and "41 11", the last "30 29 60 31" and "60 30". The way on
  // stays open at every limit because the chain runs into unexplored 31, while a pocket at depth 1
  // is closed from limit 1 up. From dead end 1 the walk thus moves one sector per unit of length:
  // 12 at length 1, 24 at length 13.
  for (int i = 1; i <= 20; ++i) {
    const int back = i == 1 ? 1 : 10 + i - 1;
    lines.push_back(std::to_string(10 + i) + " " + std::to_string(back) + " " +
                    std::to_string(40 + i) + " " + std::to_string(10 + i + 1));
    lines.push_back(std::to_string(40 + i) + " " + std::to_string(10 + i));
  }
  return lines;
}

// Dead end 1, a corridor 2..20 to junction 21, a pocket 30.. behind 21 whose
// dead end lies pocketDepth moves from 21, and the way on 90 (two ways on).
std::vector<std::string> LongCorridor(int pocketDepth) {
  std::vector<std::string> lines = {"1 2"};
  for (int s = 2; s <= 20; ++s) {
    lines.push_back(std::to_string(s) + " " + std::to_string(s - 1) + " " + std::to_string(s + 1));
  }
  lines.push_back("21 20 30 90");
  lines.push_back("90 21 91 92");
  // The step from 21 to 30 is the first move, so a depth of 20 puts the dead end at 49.
  // pocketDepth has to be 2 to 60: the dead end warps to the number below its own, which at depth
  // 1 would be 29 and not 21, and above 60 the pocket would reach sector 90.
  const int deadEnd = 30 + pocketDepth - 1;
  for (int s = 30; s < deadEnd; ++s) {
    lines.push_back(std::to_string(s) + " " + std::to_string(s == 30 ? 21 : s - 1) + " " +
                    std::to_string(s + 1));
  }
  lines.push_back(std::to_string(deadEnd) + " " + std::to_string(deadEnd - 1));
  return lines;
}

TEST(BottleLength, LengthAndEndSectorOfEachBottle) {
  struct Case {
    const char* name;
    std::vector<std::string> sectors;
    SectorNumber deadEnd;
    int length;
    SectorNumber end;
  };
  // The pocket 6, 8 lies two moves deep from 5. From dead end 1 the limit at 5 is 1, so the pocket
  // is open beside 7 and the walk stops there with length 1. From dead end 8 one corridor move is
  // already counted, so the limit at 5 is 2, dead end 1 is closed, and the walk goes on through 7
  // to 100 with length 4.
  const std::vector<std::string> deeperPocket = {"1 5", "5 1 6 7", "6 5 8",
                                                 "8 6", "7 5 100", "100 7 101 102"};
  const std::vector<std::string> pocketAtLimit = {"1 2", "2 1 3",   "3 2 4 7",      "4 3 5",
                                                  "5 4", "7 3 100", "100 7 101 102"};
  // One corridor move comes before 3, so the ways there are tested at limit 2. In pocketAtLimit
  // dead end 5 lies two moves from 3 and is closed; here dead end 6 lies three moves away, which
  // leaves two open ways.
  const std::vector<std::string> pocketBeyondLimit = {"1 2",   "2 1 3", "3 2 4 7", "4 3 5",
                                                      "5 4 6", "6 5",   "7 3 100", "100 7 101 102"};
  // An unexplored sector adds 8 and the first pass of the walk 1, so "1 2" gives 0 + 8 + 1 = 9. In
  // the ring left by a one-way step, 2 has no warp back to 4, so the corridor walk ends at 4 with
  // length 0. At limit 1 the way to 2 is closed and the way to 3 open; at 3 the way through 2
  // reaches dead end 1 within limit 2, so the bottle ends there with length 2.
  const Case cases[] = {
      {"two dead ends behind a corridor, dead end 1", TwoDeadEndsBehindACorridor, 1, 3, 100},
      {"two dead ends behind a corridor, dead end 6", TwoDeadEndsBehindACorridor, 6, 3, 100},
      {"pocket one move deeper: two open ways at 5", deeperPocket, 1, 1, 5},
      {"pocket one move deeper: its own dead end closes the branch to 1", deeperPocket, 8, 4, 100},
      {"into an unexplored sector", {"1 2"}, 1, 9, 2},
      {"tunnel into an unexplored sector: moves plus 8", {"1 2", "2 1 3", "3 2 4"}, 1, 11, 4},
      {"its only warp a one-way step", {"1 2", "2 3 4"}, 1, 1, 1},
      {"one-way step further on", {"11 12", "12 11 13", "13 12 20", "20 21 22 23"}, 11, 2, 12},
      {"group that nothing else connects to", {"1 5", "5 1 6 7", "6 5", "7 5"}, 1, 1, 5},
      {"two dead ends joined by a corridor", {"1 2", "2 1 3", "3 2 4", "4 3"}, 1, 3, 4},
      {"two dead ends joined by a corridor, other side", {"1 2", "2 1 3", "3 2 4", "4 3"}, 4, 3, 1},
      {"side pocket exactly as deep as the limit is closed", pocketAtLimit, 1, 4, 100},
      {"side pocket one move deeper is open", pocketBeyondLimit, 1, 2, 3},
      {"the deeper pocket's own dead end", pocketBeyondLimit, 6, 5, 100},
      {"chain stopped once the length reaches 13", ChainWithPockets(), 1, 13, 24},
      {"chain: a pocket beside the dead end's own corridor", ChainWithPockets(), 41, 13, 24},
      {"chain: a pocket with open ways on both sides", ChainWithPockets(), 45, 1, 15},
      {"first step limit 20 after a long corridor closes a pocket 20 deep", LongCorridor(20), 1, 20,
       90},
      {"and the pocket's dead end walks out the same way", LongCorridor(20), 49, 20, 90},
      {"a pocket 21 deep is open at that first step", LongCorridor(21), 1, 20, 21},
      {"corridor sector warping to itself turns back", {"1 2", "2 1 2"}, 1, 3, 1},
      {"corridor sector listing the dead end twice", {"1 2", "2 1 1"}, 1, 2, 1},
      {"dead end warping to itself", {"1 1"}, 1, 1, 1},
      {"junction warping to itself", {"1 5", "5 1 5 6"}, 1, 1, 5},
      {"ring of two-warp sectors left by a one-way step",
       {"1 2", "2 1 3", "3 2 4", "4 3 2"},
       1,
       2,
       3},
      {"refused warp leading to sector 0, which has a line of its own",
       {"5 1001", "0 5 5"},
       5,
       2,
       5},
  };
  for (const Case& c : cases) {
    auto universe = UniverseFromSectors(Sectors(c.sectors));
    // No case expects -1, so a call that left end unset would fail.
    SectorNumber end = -1;
    EXPECT_EQ(BottleLength(*universe, c.deadEnd, end), c.length) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
}

TEST(WalkCorridor, StopsWhereTheCorridorEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> sectors;
    SectorNumber current, previous;
    int length;
    SectorNumber endCurrent, endPrevious;
    int endLength;
  };
  // Start lengths other than 0 show that the walk adds to what it is given: 5 plus two moves is 7,
  // and 3 plus 8 is 11. The one-way step further on returns the 4 it began with, although the
  // position has moved from 2 to 3.
  const Case cases[] = {
      {"at a junction, one per move", {"1 2", "2 1 3", "3 2 4", "4 3 5 6"}, 2, 1, 5, 4, 3, 7},
      {"at a dead end", {"2 1 3", "3 2 4", "4 3"}, 2, 1, 0, 4, 3, 2},
      {"unexplored at once", {"1 2"}, 2, 1, 3, 2, 1, 11},
      {"unexplored further on", {"2 1 3", "3 2 4"}, 2, 1, 0, 4, 3, 10},
      {"one-way step at once", {"2 3 4"}, 2, 1, 4, 1, 1, 4},
      {"one-way step further on", {"2 1 3", "3 2 4", "4 5 6 7"}, 2, 1, 4, 3, 3, 4},
      {"two sectors that only warp to each other, twice",
       {"6 7 7", "7 6 6"},
       7,
       6,
       0,
       7,
       6,
       EndlessCorridorLength},
      {"ring of sectors warping both ways",
       {"2 4 3", "3 2 4", "4 3 2"},
       3,
       2,
       0,
       3,
       2,
       EndlessCorridorLength},
  };
  for (const Case& c : cases) {
    auto universe = UniverseFromSectors(Sectors(c.sectors));
    // WalkCorridor changes these three in place, so it works on copies of the case's values.
    SectorNumber current = c.current, previous = c.previous;
    int length = c.length;
    WalkCorridor(*universe, current, previous, length);
    EXPECT_EQ(current, c.endCurrent) << c.name;
    EXPECT_EQ(previous, c.endPrevious) << c.name;
    EXPECT_EQ(length, c.endLength) << c.name;
  }
}

// Whether a branch is closed, asked of the one way on that NextBottleSector
// finds: with every other way from origin left out (previous, or a way that
// stays open), it moves on into the branch only when the branch is open.
TEST(NextBottleSector, PassesOverTheBranchesClosedWithinTheLimit) {
  struct Case {
    const char* name;
    std::vector<std::string> sectors;
    SectorNumber origin, previous;
    int limit;
    SectorNumber next;  // the branch's sector when it is open, else the way left open
  };
  // From 1 the branch into 2, sector 9 (unexplored) left out as previous.
  const std::vector<std::string> pocket = {"1 2 9 9", "2 1 3", "3 2"};  // dead end 3 at depth 2
  // Sector 3 has three slots, all back to 2: by its warp count a junction, yet with no way on. It
  // lies at depth 2, so it is closed at limit 2 and open at limit 1.
  const std::vector<std::string> turnBack = {"1 2 9 9", "2 1 3", "3 2 2 2"};
  // 3 warps on to 4 and 5, and neither warps back. Each of those steps falls back to 3, which has
  // no warp to itself, so both ways are closed and with them the branch from 1.
  const std::vector<std::string> oneWayOut = {"1 2 9 9", "2 1 3", "3 2 4 5", "4 8 9", "5 8 9"};
  // In the cases from 1, a closed branch gives 1, the origin itself, because previous 9 is skipped
  // and no other way remains; an open one gives 2. Limit 0 leaves the branch open before anything
  // is walked, since it starts at depth 1. Limit 1000 lies well above the 1 + 8 = 9 of an
  // unexplored sector, which must still count as open.
  const Case cases[] = {
      {"dead end exactly at the limit", pocket, 1, 9, 2, 1},
      {"dead end beyond the limit", pocket, 1, 9, 1, 2},
      {"the branch's first sector already beyond the limit", pocket, 1, 9, 0, 2},
      {"junction at the limit whose warps all lead back", turnBack, 1, 9, 2, 1},
      {"the same junction beyond the limit", turnBack, 1, 9, 1, 2},
      {"unexplored, whatever the limit", {"1 2 9 9"}, 1, 9, 1000, 2},
      {"junction left only by one-way steps", oneWayOut, 1, 9, 13, 1},
      {"corridor left only by a one-way step", {"1 2 9 9", "2 1 3", "3 2 4", "4 8 9"}, 1, 9, 13, 1},
      // From 5 the branches into 6 and into 7 (unexplored, open): two open
      // ways stay at 5.
      {"one-way step back to a sector that warps to itself goes on there",
       {"5 5 6 7", "6 8 9"},
       5,
       5,
       13,
       5},
      {"every sub-branch a closed pocket", {"1 2 9 9", "2 1 3 4", "3 2", "4 2"}, 1, 9, 13, 1},
      {"one open sub-branch opens the branch", {"1 2 9 9", "2 1 3 4", "3 2", "4 2 5"}, 1, 9, 13, 2},
  };
  for (const Case& c : cases) {
    auto universe = UniverseFromSectors(Sectors(c.sectors));
    EXPECT_EQ(NextBottleSector(*universe, c.origin, c.previous, c.limit), c.next) << c.name;
  }
}

// At limit 1 dead end 6 lies at depth 1 and is closed, while the corridor through 7 reaches 100
// only at depth 2 and is open. The result is the sector itself both when no way is open and when
// several are, so a caller cannot tell these two apart.
TEST(NextBottleSector, MovesOnlyWhenExactlyOneWayIsOpen) {
  auto universe = UniverseFromSectors(Sectors(TwoDeadEndsBehindACorridor));
  EXPECT_EQ(NextBottleSector(*universe, 5, 1, 1), 7);  // 6 is a closed pocket
  EXPECT_EQ(NextBottleSector(*universe, 5, 1, 0), 5);  // 6 too deep: two open ways
  EXPECT_EQ(NextBottleSector(*universe, 5, 7, 1), 5);  // back to 1 and 6, both closed
  EXPECT_EQ(NextBottleSector(*universe, 100, 7, 3), 100);
  EXPECT_EQ(NextBottleSector(*universe, 101, 100, 3), 101);  // unexplored
}

// The branch test written out plainly, remembering nothing: the answers
// that BottleLength remembers must never change a bottle.
bool PlainIsClosed(const Universe& universe, SectorNumber sector, SectorNumber origin, int limit,
                   int depth) {
  SectorNumber current = sector, previous = origin;
  int length = depth;
  WalkCorridor(universe, current, previous, length);
  // ClosedBranch answers for a branch that starts beyond the limit before walking it; here the
  // walk comes first. Both give the same answer because WalkCorridor never returns a length below
  // the one it was given.
  if (length > limit) return false;
  const SectorRecord& reached = universe.sectors[current];
  if (reached.warpCount == 0) return false;
  if (reached.warpCount == 1) return true;
  if (!HasWarp(universe, current, previous)) return true;
  bool closed = true;
  for (int i = 1; i <= reached.warpCount; ++i) {
    const SectorNumber w = reached.warps[i];
    // Once one way is open the remaining slots are no longer walked, as they could not close the
    // branch again.
    if (w != previous && closed) closed = PlainIsClosed(universe, w, current, limit, length + 1);
  }
  return closed;
}

// Has to follow the same rules as BottleLength and NextBottleSector for the limit, the count of
// open ways and the stop; otherwise the comparison would fail for reasons other than the memo.
// Both sides call WalkCorridor, so their agreement tells nothing about the corridor walk, which
// has a test of its own.
int PlainBottleLength(const Universe& universe, SectorNumber deadEnd, SectorNumber& end) {
  SectorNumber previous = deadEnd, current = universe.sectors[deadEnd].warps[1];
  int length = 0;
  WalkCorridor(universe, current, previous, length);
  end = current;
  SectorNumber here;
  do {
    here = end;
    ++length;
    const SectorRecord& sector = universe.sectors[end];
    int openWays = 0;
    SectorNumber openWay = end;
    for (int j = 1; j <= sector.warpCount; ++j) {
      const SectorNumber f = sector.warps[j];
      // As in NextBottleSector, each way starts at depth 1 and the length so far is the limit.
      if (f != previous && !PlainIsClosed(universe, f, end, length, 1)) {
        ++openWays;
        openWay = f;
      }
    }
    end = openWays == 1 ? openWay : end;
    previous = here;
  } while (end != here && length < BottleWalkLimit);
  return length;
}

void ExpectSameBottlesAsThePlainTest(const Universe& universe, int sectors) {
  auto memo = std::make_unique<BranchMemo>();
  // Later dead ends then meet answers stored at other limits and depths, which is where a wrong
  // bound in the memo would change a bottle.
  ClearBranchMemo(*memo, universe.sectorCount);  // shared by every dead end, as in a run of B
  for (int s = 1; s <= sectors; ++s) {
    if (universe.sectors[s].warpCount != 1) continue;
    const SectorNumber deadEnd = static_cast<SectorNumber>(s);
    SectorNumber end = 0, plainEnd = 0;
    // A failing ASSERT leaves only this helper, not the test that called it, so a caller with more
    // to run has to ask for the failure itself.
    ASSERT_EQ(BottleLength(universe, deadEnd, end, *memo),
              PlainBottleLength(universe, deadEnd, plainEnd))
        << s;
    ASSERT_EQ(end, plainEnd) << s;
  }
}

TEST(BottleLength, RememberedBranchTestsGiveThePlainTestsBottles) {
  // Small random universes full of dead ends, two-warp sectors, self-warps,
  // repeated destinations, one-way and two-way warps and unexplored sectors.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t below) {
    // The seed is fixed and unsigned overflow wraps, so every run builds the same universes. The
    // upper 16 bits are used: the first step from 12345 gives 54236, and 54236 % 25 = 11, so round
    // 0 has 3 + 11 = 14 sectors.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  auto universe = std::make_unique<Universe>();
  for (int round = 0; round < 3000; ++round) {
    *universe = Universe{};
    ClearUniverse(*universe);
    const int sectors = 3 + static_cast<int>(next(25));
    for (int s = 1; s <= sectors; ++s) {
      SectorRecord& sector = universe->sectors[s];
      // Of the ten kinds, 0 is unexplored, 1 to 3 have one warp, 4 to 7 have two, and 8 and 9 have
      // three to six. That makes about seven sectors in ten a dead end or a corridor sector before
      // the return warps are added.
      const std::uint32_t kind = next(10);
      sector.warpCount = static_cast<std::uint8_t>(kind == 0  ? 0
                                                   : kind < 4 ? 1
                                                   : kind < 8 ? 2
                                                              : 3 + next(4));
      for (int j = 1; j <= sector.warpCount; ++j) {
        // One pick in eight warps the sector to itself and one repeats the slot before. Slot 1 has
        // no slot before it, so there that second pick falls through to a random sector.
        const std::uint32_t pick = next(8);
        sector.warps[j] = static_cast<SectorNumber>(pick == 0            ? s
                                                    : pick == 1 && j > 1 ? sector.warps[j - 1]
                                                                         : 1 + next(sectors));
      }
    }
    for (int s = 1; s <= sectors; ++s) {  // make some warps two-way
      const SectorRecord& sector = universe->sectors[s];
      for (int j = 1; j <= sector.warpCount; ++j) {
        SectorRecord& to = universe->sectors[sector.warps[j]];
        // An unexplored target is passed over so that it stays unexplored, and a full one has no
        // slot left. A return warp can turn a dead end into a corridor sector, so the dead ends
        // are looked for only after this pass.
        if (next(3) == 0 && to.warpCount > 0 && to.warpCount < MaxWarps &&
            !HasWarp(*universe, sector.warps[j], static_cast<SectorNumber>(s))) {
          to.warps[++to.warpCount] = static_cast<SectorNumber>(s);
        }
      }
    }
    // Comes after the last change to the warps and before the first walk over them.
    IndexWarps(*universe);
    ExpectSameBottlesAsThePlainTest(*universe, sectors);
    // Stops at the first failing round. With the fixed seed, the round number is enough to find
    // the same universe again.
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
  }
}

TEST(BottleLength, RememberedBranchTestsGiveThePlainTestsBottlesOnTheSample) {
  auto universe = testing::SampleUniverse();
  ExpectSameBottlesAsThePlainTest(*universe, MaxSector);
}

TEST(BottleneckAnalysis, ListsBottlesFromTheMinimumDepthAndCountsEveryBottle) {
  // Two dead ends behind a corridor (two bottles of 3) and dead end 200 into unexplored 201 (9).
  std::vector<std::string> sectors = TwoDeadEndsBehindACorridor;
  // 201 has no line and is unexplored, so this bottle is 8 + 1 = 9 long: listed as 9, but counted
  // in the last bucket, under 8.
  sectors.push_back("200 201");
  auto universe = UniverseFromSectors(Sectors(sectors));
  const std::string all =
      "1 TO 100 is 3 spaces in length\n6 TO 100 is 3 spaces in length\n"
      "200 TO 201 is 9 spaces in length\n";
  // The same for every answer, because the minimum depth limits the list and neither the
  // distribution nor the maximum. The leading line end is the one written after the list.
  const std::string report =
      "\nDistributions of Bottle lengths:\n"
      " 1:   0.   2:   0.   3:   2.   4:   0.   5:   0.   6:   0.   7:   0.   8:   1.  \n"
      "Maximum length of any Bottle is 9\n\n";
  struct Case {
    const char* answer;
    std::string listed;
  };
  // Blank space before the number and text after it are passed over. The two answers too long for
  // 64 bits have to act as a very large and a very small depth, listing nothing and everything,
  // and must not wrap round.
  const Case cases[] = {
      {"1\n", all},
      {"3 spaces\n", all},
      {"4\n", "200 TO 201 is 9 spaces in length\n"},
      {"\n  9\n", "200 TO 201 is 9 spaces in length\n"},
      {"10\n", ""},
      {"99999999999999999999\n", ""},
      {"-99999999999999999999\n", all},
      {"", all},  // input ended: 0
  };
  for (const Case& c : cases) {
    testing::ScriptedConsole session(c.answer);
    BottleneckAnalysis(session.console, *universe);
    EXPECT_EQ(session.out.str(), "Minimum Depth to display(1-8)? " + c.listed + report) << c.answer;
  }
}

TEST(ComputeBottles, GivesTheBottlesAndTheDistributionTheDialogueWrites) {
  // Counts the bottles compared, so the test cannot pass on universes that list none.
  std::size_t bottles = 0;
  for (const auto& [name, universe] : testing::FigureUniverses()) {
    // 1 lists every bottle, since none is shorter; 5 cuts the list in the middle of the
    // distribution; 9 leaves only bottles longer than the last bucket's own 8.
    for (const int minimumDepth : {1, 5, 9}) {
      SCOPED_TRACE(name + ", minimum depth " + std::to_string(minimumDepth));
      testing::ScriptedConsole session(std::to_string(minimumDepth) + "\n");
      BottleneckAnalysis(session.console, *universe);
      const WrittenBottles written = ReadBottleReport(session.Output());

      auto figures = std::make_unique<BottleFigures>();
      // BottleneckAnalysis fills figures of its own by the same function, so what is compared is
      // the written text against the numbers behind it.
      ComputeBottles(*universe, minimumDepth, *figures);
      std::vector<std::string> found;
      for (int k = 0; k < figures->listedCount; ++k) {
        const Bottle& bottle = figures->listed[k];
        // Spelled as the dialogue writes the line, so the comparison covers both sectors, the
        // length and the order of the list.
        found.push_back(std::to_string(bottle.deadEnd) + " TO " + std::to_string(bottle.end) +
                        " is " + std::to_string(bottle.length) + " spaces in length");
      }
      EXPECT_EQ(found, written.lines);
      EXPECT_EQ(figures->longest, written.longest);
      // Starts at 1, the shortest length a bottle can have; the last index also holds the longer
      // ones.
      for (int length = 1; length <= BottleLengthBuckets; ++length) {
        EXPECT_EQ(figures->counters[length], written.counters[length]) << "length " << length;
      }
      bottles += found.size();
    }
  }
  EXPECT_GT(bottles, 0u);
}

}  // namespace
}  // namespace halcyra
