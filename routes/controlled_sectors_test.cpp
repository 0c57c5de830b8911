/*
 * Tests the flood in two stages: first the pushes made for a single sector, against a written list
 * and against a plain scan of all sectors, then whole floods against the text that the dialogue
 * prints for the same answers. Random input comes from fixed seeds, so a failure repeats. Since
 * random input could miss the rare cases, the tests also demand that full queues, space lanes and
 * warnings did turn up.
 */
#include "routes/controlled_sectors.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "routes/search_notes.h"
#include "routes/written_figures_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::ReadFloodReport;
using testing::WrittenFlood;

using testing::UniverseFromSectors;

// A console with notes and a queue of its own. The console belongs to the base class, which is
// built before the members, so notes can take a reference to it. Messages about refused pairs end
// up in out.
struct Flood : testing::ScriptedConsole {
  ConsoleSearchNotes notes{console};
  SectorQueue queue{};
};

// Everything waiting in the queue, oldest first, as "first>second" words.
std::string Waiting(SearchNotes& notes, SectorQueue& queue) {
  // Reading the queue empties it, so this comes last in a test.
  std::string pairs;
  while (!QueueIsEmpty(queue)) {
    SectorNumber first = 0, second = 0;
    QueuePop(notes, queue, first, second);
    pairs += std::to_string(first) + ">" + std::to_string(second) + " ";
  }
  return pairs;
}

TEST(QueueIncomingOpen, PushesOpenSectorsWarpingInOncePerTurnInAscendingOrder) {
  // Into 5: 9 (twice), 2, 7 (border), 4 (controlled), 8 and 3; 6 warps
  // elsewhere. 1 is the sector that warps into 4.
  auto universe = UniverseFromSectors(
      "9 3 5 1 5 -1 0\r\n2 1 5 -1 0\r\n7 1 5 -1 0\r\n4 1 5 -1 0\r\n8 2 1 5 -1 0\r\n"
      "3 1 5 -1 0\r\n6 1 2 -1 0\r\n5 1 1 -1 0\r\n1 1 4 -1 0\r\n");
  ControlTable control;
  // The reset writes every role, so the roles set by hand have to follow it.
  ResetControl(*universe, control);
  control.roles[7] = SectorControl::Border;
  control.roles[4] = SectorControl::Controlled;
  Flood flood;
  MakeQueueEmpty(flood.queue);
  QueuePush(flood.notes, flood.queue, 3, 1);  // already waiting: pushed again all the same
  QueueIncomingOpen(flood.notes, *universe, control, 5, flood.queue);
  // The pair 3>1 waited first. Sectors 7 and 4 are missing because of their roles, 6 because it
  // does not warp into 5, and 9 stands once in spite of its two warps.
  EXPECT_EQ(Waiting(flood.notes, flood.queue), "3>1 2>5 3>5 8>5 9>5 ");
  // No text means that the queue refused nothing.
  EXPECT_EQ(flood.out.str(), "");
}

TEST(QueueIncomingOpen, MakesTheSamePushesAsTheScanOfEverySector) {
  // Random warps, repeats and self-warps included, random roles, and a
  // queue that fills up part way so the refusals must match too.
  std::string lines;
  // The fixed start value gives the same universe and roles in each run.
  unsigned state = 11;
  auto next = [&state](int below) {
    state = state * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat after a few steps, so they are shifted away.
    return static_cast<int>((state >> 8) % static_cast<unsigned>(below));
  };
  for (int s = 1; s <= MaxSector; ++s) {
    // Zero to six warps. A sector that gets none becomes Unexplored and must not be queued.
    const int count = next(7);
    lines += std::to_string(s) + " " + std::to_string(count);
    // Warps crowd into sectors 1..40 so that each has many incoming.
    for (int j = 0; j < count; ++j) lines += " " + std::to_string(1 + next(40));
    lines += " -1 0\r\n";
  }
  auto universe = UniverseFromSectors(lines);
  ControlTable control;
  ResetControl(*universe, control);
  // Steps of 1 to 5 leave many sectors Open between those given another role.
  for (int s = 1; s <= MaxSector; s += 1 + next(5)) {
    control.roles[s] = next(2) ? SectorControl::Border : SectorControl::Controlled;
  }
  Flood indexed;
  Flood scanned;
  MakeQueueEmpty(indexed.queue);
  MakeQueueEmpty(scanned.queue);
  // Neither queue is emptied between sectors, so the pushes pile up until pairs are refused.
  for (int s = 1; s <= 40; ++s) {
    const auto sector = static_cast<SectorNumber>(s);
    QueueIncomingOpen(indexed.notes, *universe, control, sector, indexed.queue);
    // The slow way to the same pushes: ascending order comes from the loop, and one push per
    // sector from HasWarp, which answers yes or no however often a warp is repeated.
    for (int i = 1; i <= MaxSector; ++i) {
      if (HasWarp(*universe, static_cast<SectorNumber>(i), sector) &&
          control.roles[i] == SectorControl::Open) {
        QueuePush(scanned.notes, scanned.queue, static_cast<SectorNumber>(i), sector);
      }
    }
  }
  EXPECT_NE(indexed.out.str(), "");  // the queue did fill up
  EXPECT_EQ(indexed.out.str(), scanned.out.str());
  EXPECT_EQ(Waiting(indexed.notes, indexed.queue), Waiting(scanned.notes, scanned.queue));
}

TEST(FloodToTheEnd, GivesTheAreaAndTheWarningTheDialogueWrites) {
  // The standard fixes the sequence this engine gives for a seed, and plain remainders are used
  // instead of library distributions, whose results may differ between platforms.
  std::mt19937 random(14);
  int spaceLaneEnds = 0;
  int warnings = 0;
  long long queueFullLines = 0;
  for (const auto& [name, universe] : testing::FigureUniverses()) {
    for (int round = 0; round < 12; ++round) {
      std::vector<SectorNumber> border;
      // Round 0 has no border, so that flood is held back by Unexplored sectors, a space lane or a
      // full queue alone.
      const int borderSize = round == 0 ? 0 : static_cast<int>(random() % 80);
      for (int k = 0; k < borderSize; ++k) {
        border.push_back(static_cast<SectorNumber>(1 + random() % MaxSector));
      }
      const auto inside = static_cast<SectorNumber>(1 + random() % MaxSector);
      SCOPED_TRACE(name + ", round " + std::to_string(round) + ", inside " +
                   std::to_string(inside));
      // The answers follow the order of the questions: the border, 0 to close it, then the inside
      // sector.
      std::string answers;
      for (const SectorNumber sector : border) answers += std::to_string(sector) + "\n";
      answers += "0\n" + std::to_string(inside) + "\n";
      // Enough refusals for a stop question after every ten of MaxSector sectors and one more for
      // "Again?", so the dialogue runs a single round to its end.
      for (int stop = 0; stop <= MaxSector / 10; ++stop) answers += "n\n";
      testing::ScriptedConsole session(answers);
      ControlledSectorStatus(session.console, *universe);
      const WrittenFlood written = ReadFloodReport(session.Output());

      auto control = std::make_unique<ControlTable>();
      ResetControl(*universe, *control);
      // Marked after the reset, as in the dialogue, and on a table of its own.
      for (const SectorNumber sector : border) control->roles[sector] = SectorControl::Border;
      CountedSearchNotes notes;
      auto area = std::make_unique<ControlledArea>();
      FloodToTheEnd(notes, *universe, *control, inside, *area);

      // The cells are sized for the whole universe, so the copy ends at area->count.
      std::vector<std::pair<int, int>> cells;
      for (int k = 0; k < area->count; ++k)
        cells.emplace_back(area->cells[k].sector, area->cells[k].into);
      EXPECT_EQ(cells, written.cells);
      EXPECT_EQ(area->count, written.total);
      EXPECT_EQ(area->spaceLane, written.spaceLane);
      EXPECT_EQ(std::vector<int>(area->unexplored.begin(), area->unexplored.end()),
                written.unexplored);
      // The same number of refusals shows that both runs work with a queue of the same size.
      EXPECT_EQ(notes.queueFull, written.queueFullLines);
      spaceLaneEnds += written.spaceLane != 0;
      warnings += !written.unexplored.empty();
      queueFullLines += written.queueFullLines;
    }
  }
  // The rounds end at space lanes and at an empty queue, warn and fill the queue.
  EXPECT_GT(spaceLaneEnds, 0);
  EXPECT_GT(warnings, 0);
  EXPECT_GT(queueFullLines, 0);
}

}  // namespace
}  // namespace halcyra
