/*
 * Checks the queue that searches use and the distance engine built on it, by running searches over
 * small hand-written universes and comparing tables and console output with worked-out results. A
 * Search holds the scripted console, the notes that write to it and the table, so one object shows
 * both what a search found and which pushes were refused. Later tests compare the engine with two
 * independent searches: ScanningSearch, which must match it down to predecessors and refusals, and
 * a plain unbounded one for a larger universe, where distances alone are compared.
 */
#include "routes/distances.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "routes/search_notes.h"
#include "routes/sector_queue.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::SearchShape;
using testing::SearchShapes;
using testing::UniverseFromSectors;
using testing::UniverseOfShape;

// The base is constructed before the members, so console exists by the time notes is made from it.
struct Search : testing::ScriptedConsole {
  ConsoleSearchNotes notes{console};
  DistanceTable table{};
};

void RunSearch(Search& search, const Universe& universe, SectorNumber source, bool backward,
               bool forward) {
  ComputeDistances(search.notes, universe, source, search.table, backward, forward);
}

// Fills the ring, wraps it, empties it and starts it again, checking head and tail because the
// order of pairs alone would not show which slots are used.
TEST(SectorQueue, RingOfSixHundredPairs) {
  testing::ScriptedConsole s;
  ConsoleSearchNotes notes(s.console);
  SectorQueue queue;
  MakeQueueEmpty(queue);
  // Two pushes more than fit: the last two pairs are refused with a message each, and the pairs
  // already waiting stay as they were.
  for (int i = 1; i <= QueueCapacity + 2; ++i) {
    QueuePush(notes, queue, static_cast<SectorNumber>(i), static_cast<SectorNumber>(i % 7));
  }
  EXPECT_EQ(s.Output(), "queue full!\nqueue full!\n");
  SectorNumber first = 0, second = 0;
  QueuePop(notes, queue, first, second);
  EXPECT_EQ(first, 1);
  QueuePush(notes, queue, 900, 901);  // wraps round into slot 1
  EXPECT_EQ(queue.tail, 2);
  // Takes pairs 2 to QueueCapacity, which leaves only the wrapped pair (900, 901) for the next
  // pop.
  for (int i = 2; i <= QueueCapacity; ++i) QueuePop(notes, queue, first, second);
  QueuePop(notes, queue, first, second);
  EXPECT_EQ(first, 900);
  EXPECT_EQ(second, 901);
  EXPECT_TRUE(QueueIsEmpty(queue));
  // A pop from an empty queue leaves both outputs untouched, so first still holds 900, and is
  // reported once.
  QueuePop(notes, queue, first, second);
  EXPECT_EQ(first, 900);
  EXPECT_EQ(s.Output(), "queue full!\nqueue full!\nserving from an empty queue!\n");
  // The last pair came out of slot 1, so a ring that merely went on would now have head 2 and tail
  // 3.
  QueuePush(notes, queue, 5, 6);  // after running empty it starts again at slot 1
  EXPECT_EQ(queue.head, 1);
  EXPECT_EQ(queue.tail, 2);
}

// Sector 3 has no warps and none lead to it, so the result must be the same in all three direction
// settings.
TEST(ComputeDistances, LoneSourceReachesOnlyItself) {
  auto universe = UniverseFromSectors("1 1 2 -1 0\r\n2 1 1 -1 0\r\n3 0 -1 0\r\n");
  for (const auto& [backward, forward] : {std::pair{true, true}, {false, true}, {true, false}}) {
    Search search;
    RunSearch(search, *universe, 3, backward, forward);
    EXPECT_EQ(search.table.entries[3].distance, 0);
    // The source is queued as its own predecessor. Its distance is -1 when its turn comes, so the
    // usual "distance of from, plus 1" gives 0 without a special case.
    EXPECT_EQ(search.table.entries[3].predecessor, 3);
    for (int s = 1; s <= MaxSector; ++s) {
      if (s == 3) continue;
      ASSERT_EQ(search.table.entries[s].distance, Unreachable) << s;
    }
    // The notice depends on the backward flag alone, not on how much the search finds.
    EXPECT_EQ(search.out.str(), backward ? "(This may take a while.)  Computing distances...\n"
                                         : "Computing distances...\n");
  }
}

TEST(ComputeDistances, DirectionsAndPredecessors) {
  // 1 -> 2 -> 3 (unexplored); 4 -> 1 one way; 5 -> 2 and 5 -> 1; 6 -> 6 6.
  auto universe =
      UniverseFromSectors("1 1 2 -1 0\r\n2 2 3 3 -1 0\r\n4 1 1 -1 0\r\n5 2 2 1 -1 0\r\n");
  Search forward;
  RunSearch(forward, *universe, 1, false, true);
  EXPECT_EQ(forward.table.entries[2].distance, 1);
  EXPECT_EQ(forward.table.entries[3].distance, 2);  // reached, leads nowhere
  EXPECT_EQ(forward.table.entries[3].predecessor, 2);
  EXPECT_EQ(forward.table.entries[4].distance, Unreachable);

  Search backward;
  RunSearch(backward, *universe, 1, true, false);
  EXPECT_EQ(backward.table.entries[4].distance, 1);
  EXPECT_EQ(backward.table.entries[4].predecessor, 1);
  EXPECT_EQ(backward.table.entries[5].distance, 1);
  EXPECT_EQ(backward.table.entries[2].distance, Unreachable);  // 1 warps to 2, 2 not back

  Search both;
  RunSearch(both, *universe, 3, true, true);
  EXPECT_EQ(both.table.entries[2].distance, 1);
  EXPECT_EQ(both.table.entries[1].distance, 2);
  // 5 warps into 2 and is found in 2's turn before 1's.
  EXPECT_EQ(both.table.entries[5].distance, 2);
  EXPECT_EQ(both.table.entries[5].predecessor, 2);
  // The chain runs 3, 2, 1, 4, with every step taken against a warp. Sector 5 also warps into 1,
  // but 2's turn has already queued it.
  EXPECT_EQ(both.table.entries[4].distance, 3);
  EXPECT_EQ(both.table.entries[4].predecessor, 1);
}

TEST(ComputeDistances, OwnWarpsComeBeforeBackwardFindsInTheTieBreak) {
  // 10 warps to 30 then 20; 20 and 30 warp to 40; 5 warps into 10.
  // Forward finds 30 first, so 40 is reached from 30; backward finds 5.
  auto universe = UniverseFromSectors(
      "10 2 30 20 -1 0\r\n20 1 40 -1 0\r\n30 1 40 -1 0\r\n40 1 5 -1 0\r\n5 1 10 -1 0\r\n");
  Search both;
  RunSearch(both, *universe, 10, true, true);
  EXPECT_EQ(both.table.entries[40].predecessor, 30);
  EXPECT_EQ(both.table.entries[5].distance, 1);
  EXPECT_EQ(both.table.entries[5].predecessor, 10);
  Search fromForty;
  RunSearch(fromForty, *universe, 40, true, true);
  // 40's own warp to 5 is queued before 20 and 30 that warp into it.
  EXPECT_EQ(fromForty.table.entries[10].predecessor, 5);
}

TEST(ComputeDistances, FullQueueLeavesRefusedSectorsUnreachable) {
  // 990 sectors warp into sector 1: searched backward, the frontier
  // outgrows the queue.
  std::string hubs;
  // The ranges join up without gaps: hub 2 gives sectors 8 to 172 and hub 7 gives 833 to 997. Each
  // of these sectors has a single warp, to sector 1.
  for (int hub = 2; hub <= 7; ++hub) {
    for (int k = 0; k < 165; ++k) hubs += std::to_string(8 + (hub - 2) * 165 + k) + " 1 1 -1 0\r\n";
  }
  auto universe = UniverseFromSectors("1 6 2 3 4 5 6 7 -1 0\r\n" + hubs);
  Search search;
  RunSearch(search, *universe, 1, true, false);  // backward: 990 sectors warp into 1
  int refused = 0;
  std::string out = search.out.str();
  for (std::size_t at = out.find("queue full!"); at != std::string::npos;
       at = out.find("queue full!", at + 1)) {
    ++refused;
  }
  // The source is taken out before its finds are pushed, so the whole capacity is free for them.
  // With 600 places, sectors 8 to 607 fit and the other 390 are refused.
  EXPECT_EQ(refused, 990 - QueueCapacity);
  int unreachable = 0;
  for (int s = 8; s < 8 + 990; ++s) unreachable += search.table.entries[s].distance == Unreachable;
  // A refused sector is still marked as queued, so it is never offered again and each refusal
  // costs exactly one sector.
  EXPECT_EQ(unreachable, refused);
  EXPECT_EQ(search.table.entries[8].distance, 1);
  EXPECT_EQ(search.table.entries[997].distance, Unreachable);  // the highest are refused

  // The rules, not the size, bound the queue: under the exact ones the same
  // thousand sectors are searched whole.
  universe->rules = ExactRules;
  Search exact;
  // The working storage is kept per thread between searches, so this run also depends on its queue
  // being sized anew when the rules change and the sector count does not.
  RunSearch(exact, *universe, 1, true, false);
  EXPECT_EQ(exact.out.str().find("queue full!"), std::string::npos);
  for (int s = 8; s < 8 + 990; ++s) ASSERT_EQ(exact.table.entries[s].distance, 1) << s;
}

// Entry 0 of a new table holds distance 0, not -1, so the queued source counts as already reached
// and its turn is passed over before any warp is followed.
TEST(ComputeDistances, SearchFromSectorZeroReachesNothing) {
  auto universe = UniverseFromSectors("1 1 2 -1 0\r\n2 1 1 -1 0\r\n");
  Search search;
  RunSearch(search, *universe, 0, true, true);
  for (int s = 1; s <= MaxSector; ++s) ASSERT_EQ(search.table.entries[s].distance, Unreachable);
}

}  // namespace
}  // namespace halcyra

namespace halcyra {
namespace {

// The search done the slow way, with no incoming index: the backward step
// scans sectors 1..MaxSector with HasWarp in every turn.
void ScanningSearch(Console& console, const Universe& universe, SectorNumber source,
                    DistanceTable& table, bool backward, bool forward) {
  ConsoleSearchNotes notes(console);
  notes.Searching(backward);
  // The fixed size limits this search to universes whose sector numbers do not exceed MaxSector.
  bool queued[MaxSector + 1] = {};
  // Entry 0 is left out, as in ComputeDistances, so what it held before decides whether sector 0
  // can be reached.
  for (int s = 1; s <= MaxSector; ++s) table.entries[s].distance = -1;
  SectorQueue queue;
  MakeQueueEmpty(queue);
  QueuePush(notes, queue, source, source);
  queued[source] = true;
  while (!QueueIsEmpty(queue)) {
    SectorNumber f = 0, t = 0;
    QueuePop(notes, queue, f, t);
    if (table.entries[t].distance != -1) continue;
    table.entries[t].distance = static_cast<std::int32_t>(table.entries[f].distance + 1);
    table.entries[t].predecessor = f;
    // Own warps must be queued before the backward finds: the order of pushes decides the
    // predecessors and, when the queue is full, which sectors are refused.
    if (forward) {
      for (int j = 1; j <= universe.sectors[t].warpCount; ++j) {
        const SectorNumber w = universe.sectors[t].warps[j];
        if (!queued[w]) {
          QueuePush(notes, queue, t, w);
          // Set even when the push was refused. Otherwise a later turn could offer the sector
          // again, and both the messages and the reached sectors would differ from the engine's.
          queued[w] = true;
        }
      }
    }
    if (backward) {
      for (int i = 1; i <= MaxSector; ++i) {
        if (!queued[i] && HasWarp(universe, static_cast<SectorNumber>(i), t)) {
          QueuePush(notes, queue, t, static_cast<SectorNumber>(i));
          queued[i] = true;
        }
      }
    }
  }
  for (int s = 1; s <= MaxSector; ++s) {
    if (table.entries[s].distance == -1) table.entries[s].distance = Unreachable;
  }
}

// Runs both searches for each shape with three direction settings, four sources and two values of
// entry 0, which makes 24 comparisons per shape.
TEST(ComputeDistances, IncomingIndexGivesTheSameSearchAsTheFullScan) {
  bool overflowed = false;
  bool reachedSectorZero = false;
  for (const SearchShape& shape : SearchShapes()) {
    auto universe = UniverseOfShape(shape);
    for (const auto& [backward, forward] : {std::pair{true, true}, {false, true}, {true, false}}) {
      for (const SectorNumber source :
           {SectorNumber{0}, SectorNumber{1}, SectorNumber{500}, SectorNumber{999}}) {
        // Entry 0 is never reset: sector 0 is reached only when it holds -1.
        for (const std::int32_t zeroDistance : {std::int32_t{-1}, std::int32_t{4}}) {
          Search indexed;
          Search scanned;
          // Both start from the same leftovers of an earlier search.
          for (int s = 0; s <= MaxSector; ++s) {
            // A search does not reset the predecessor of a sector it fails to reach, so both
            // tables need the same recognisable leftovers for the comparison of predecessors to
            // hold for unreached sectors too.
            indexed.table.entries[s] = {static_cast<std::int32_t>(s % 5),
                                        static_cast<SectorNumber>(MaxSector - s)};
          }
          indexed.table.entries[0].distance = zeroDistance;
          scanned.table = indexed.table;
          RunSearch(indexed, *universe, source, backward, forward);
          ScanningSearch(scanned.console, *universe, source, scanned.table, backward, forward);
          SCOPED_TRACE(::testing::Message()
                       << shape.name << ", source " << source << ", backward " << backward
                       << ", forward " << forward << ", entry 0 at " << zeroDistance);
          // Equal output means the same number of refusals, since every refused push writes a
          // line.
          ASSERT_EQ(indexed.out.str(), scanned.out.str());
          overflowed = overflowed || indexed.out.str().find("queue full!") != std::string::npos;
          // Source 0 is excluded because with entry 0 at -1 it reaches itself. Only another source
          // shows that a warp into sector 0 was followed.
          reachedSectorZero = reachedSectorZero || (zeroDistance == -1 && source != 0 &&
                                                    scanned.table.entries[0].distance != -1);
          for (int s = 0; s <= MaxSector; ++s) {
            ASSERT_EQ(indexed.table.entries[s].distance, scanned.table.entries[s].distance) << s;
            ASSERT_EQ(indexed.table.entries[s].predecessor, scanned.table.entries[s].predecessor)
                << s;
          }
        }
      }
    }
  }
  // These two guard the comparison itself: if the shapes no longer filled the queue or led to
  // sector 0, the loops above would pass without covering those cases.
  EXPECT_TRUE(overflowed);  // the refusals were compared too
  EXPECT_TRUE(reachedSectorZero);
}

// In each case two sectors one step from the source both lead to the target, so the distance is 2
// either way and only the order of turns settles the predecessor.
TEST(ComputeDistances, PredecessorIsTheSectorWhoseTurnCameFirst) {
  struct Case {
    const char* what;
    const char* sectors;
    SectorNumber source;
    bool backward;
    bool forward;
    SectorNumber sector;
    SectorNumber predecessor;
  };
  // In the third case, source 1 queues 9 by its own warp and then 4 backward. Both are joined to
  // 6, and 9's turn comes first although 4 is the lower number.
  const Case cases[] = {
      {"forward: warp slot order, not sector order", "1 2 9 4 -1 0\r\n9 1 7 -1 0\r\n4 1 7 -1 0\r\n",
       1, false, true, 7, 9},
      {"backward: ascending sector order", "9 1 1 -1 0\r\n4 1 1 -1 0\r\n7 2 9 4 -1 0\r\n", 1, true,
       false, 7, 4},
      {"both: own warp before a lower sector found backward",
       "1 1 9 -1 0\r\n4 1 1 -1 0\r\n9 1 6 -1 0\r\n6 1 4 -1 0\r\n", 1, true, true, 6, 9},
      {"both: warp in either direction, earlier turn wins",
       "5 2 8 3 -1 0\r\n2 1 5 -1 0\r\n8 1 11 -1 0\r\n3 0 -1 0\r\n11 1 3 -1 0\r\n", 5, true, true,
       11, 8},
  };
  for (const Case& c : cases) {
    auto universe = UniverseFromSectors(c.sectors);
    Search search;
    RunSearch(search, *universe, c.source, c.backward, c.forward);
    EXPECT_EQ(search.table.entries[c.sector].predecessor, c.predecessor) << c.what;
    EXPECT_EQ(search.table.entries[c.sector].distance, 2) << c.what;
  }
}

// Above the menu program's size the queue has no limit: on a universe of
// 5000 sectors with six warps each, where the menu's queue of 600 would
// refuse thousands, the searches both ways are those of a plain search.
TEST(ComputeDistances, ExactAboveTheMenusSize) {
  constexpr int Sectors = 5000;
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, Sectors);
  // A fixed seed gives the same universe on every run.
  unsigned seed = 11;
  for (int s = 1; s <= Sectors; ++s) {
    SectorRecord& record = universe->sectors[s];
    record.warpCount = MaxWarps;
    for (int j = 1; j <= MaxWarps; ++j) {
      seed = seed * 1103515245U + 12345U;
      // The low bits of this kind of generator repeat after short periods, so they are shifted out
      // before the remainder is taken. The result lies in 1 to 5000; self-warps and repeated warps
      // can occur.
      record.warps[j] = 1 + static_cast<int>((seed >> 8) % Sectors);
    }
  }
  // Must follow the filling of the warps, because the backward step reads the incoming index and
  // not the sectors' slots.
  IndexWarps(*universe);
  for (const bool backward : {false, true}) {
    CountedSearchNotes notes;
    // The table starts at the menu program's size, so the search also has to enlarge it to 5001
    // entries.
    auto table = std::make_unique<DistanceTable>();
    ComputeDistances(notes, *universe, 17, *table, backward, true);
    EXPECT_EQ(notes.queueFull, 0);
    // The plain search over lists of its own: warps out, and into.
    std::vector<std::vector<int>> joined(Sectors + 1);
    for (int s = 1; s <= Sectors; ++s) {
      for (int j = 1; j <= MaxWarps; ++j) {
        const int t = universe->sectors[s].warps[j];
        joined[s].push_back(t);
        // Searching both ways treats a warp as a link in either direction, so it is entered at
        // both ends. Repeated entries do no harm, as found sectors are skipped.
        if (backward) joined[t].push_back(s);
      }
    }
    std::vector<int> plain(Sectors + 1, -1);
    std::vector<int> waiting{17};
    plain[17] = 0;
    // Goes by index because waiting grows inside the loop, and push_back may move its elements and
    // invalidate iterators.
    for (std::size_t k = 0; k < waiting.size(); ++k) {
      const int s = waiting[k];
      for (const int t : joined[s]) {
        if (plain[t] != -1) continue;
        plain[t] = plain[s] + 1;
        waiting.push_back(t);
      }
    }
    for (int s = 1; s <= Sectors; ++s) {
      // Predecessors are not compared: joined mixes warps out and warps in, so ties fall
      // differently, while breadth-first distances do not depend on that order.
      ASSERT_EQ(table->entries[s].distance, plain[s] == -1 ? Unreachable : plain[s])
          << "sector " << s << (backward ? " both ways" : " forward");
    }
  }
}

TEST(SectorQueue, UnderTheExactRulesItGrowsAndKeepsItsOrder) {
  SectorQueue queue;
  SizeQueue(queue, ExactRules, 2000);
  CountedSearchNotes notes;
  // More pairs than its first room, pushed while some are taken: the ring
  // has wrapped round when it grows.
  SectorNumber first = 0;
  SectorNumber second = 0;
  int taken = 0;
  // One pair is taken for every three pushed, so the queue grows by two each time: 3000 pairs are
  // taken here and 6000 are left for the loop below.
  for (int i = 1; i <= 9000; ++i) {
    QueuePush(notes, queue, i, -i);
    if (i % 3 == 0) {
      QueuePop(notes, queue, first, second);
      // Pairs are numbered in the order they are pushed, so a pair lost, repeated or moved while
      // the ring grows shows up at once as a wrong number.
      ASSERT_EQ(first, ++taken);
      ASSERT_EQ(second, -taken);
    }
  }
  while (!QueueIsEmpty(queue)) {
    QueuePop(notes, queue, first, second);
    ASSERT_EQ(first, ++taken);
  }
  EXPECT_EQ(taken, 9000);
  EXPECT_EQ(notes.queueFull, 0);
}

}  // namespace
}  // namespace halcyra
