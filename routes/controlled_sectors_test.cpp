#include "routes/controlled_sectors.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/quiet_console.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::UniverseFromSectors;

struct Flood : testing::ScriptedConsole {
  SectorQueue queue{};
};

// Everything waiting in the queue, oldest first, as "first>second" words.
std::string Waiting(Console& console, SectorQueue& queue) {
  std::string pairs;
  while (!QueueIsEmpty(queue)) {
    SectorNumber first = 0, second = 0;
    QueuePop(console, queue, first, second);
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
  ResetControl(*universe, control);
  control.roles[7] = SectorControl::Border;
  control.roles[4] = SectorControl::Controlled;
  Flood flood;
  MakeQueueEmpty(flood.queue);
  QueuePush(flood.console, flood.queue, 3, 1);  // already waiting: pushed again all the same
  QueueIncomingOpen(flood.console, *universe, control, 5, flood.queue);
  EXPECT_EQ(Waiting(flood.console, flood.queue), "3>1 2>5 3>5 8>5 9>5 ");
  EXPECT_EQ(flood.out.str(), "");
}

TEST(QueueIncomingOpen, MakesTheSamePushesAsTheScanOfEverySector) {
  // Random warps, repeats and self-warps included, random roles, and a
  // queue that fills up part way so the refusals must match too.
  std::string lines;
  unsigned state = 11;
  auto next = [&state](int below) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<unsigned>(below));
  };
  for (int s = 1; s <= MaxSector; ++s) {
    const int count = next(7);
    lines += std::to_string(s) + " " + std::to_string(count);
    // Warps crowd into sectors 1..40 so that each has many incoming.
    for (int j = 0; j < count; ++j) lines += " " + std::to_string(1 + next(40));
    lines += " -1 0\r\n";
  }
  auto universe = UniverseFromSectors(lines);
  ControlTable control;
  ResetControl(*universe, control);
  for (int s = 1; s <= MaxSector; s += 1 + next(5)) {
    control.roles[s] = next(2) ? SectorControl::Border : SectorControl::Controlled;
  }
  Flood indexed;
  Flood scanned;
  MakeQueueEmpty(indexed.queue);
  MakeQueueEmpty(scanned.queue);
  for (int s = 1; s <= 40; ++s) {
    const auto sector = static_cast<SectorNumber>(s);
    QueueIncomingOpen(indexed.console, *universe, control, sector, indexed.queue);
    for (int i = 1; i <= MaxSector; ++i) {
      if (HasWarp(*universe, static_cast<SectorNumber>(i), sector) &&
          control.roles[i] == SectorControl::Open) {
        QueuePush(scanned.console, scanned.queue, static_cast<SectorNumber>(i), sector);
      }
    }
  }
  EXPECT_NE(indexed.out.str(), "");  // the queue did fill up
  EXPECT_EQ(indexed.out.str(), scanned.out.str());
  EXPECT_EQ(Waiting(indexed.console, indexed.queue), Waiting(scanned.console, scanned.queue));
}

// One round of the dialogue of menu item C, read back from its text.
struct WrittenFlood {
  std::vector<std::pair<int, int>> cells;  // (sector, controlled sector it leads into)
  int spaceLane = 0;                       // the sector of the error line
  int total = -1;
  std::vector<int> unexplored;  // the warning's numbers
  int queueFullNotes = 0;
};

WrittenFlood ReadFloodReport(const std::string& report) {
  WrittenFlood written;
  const std::string heading = "Controlled sectors:\n";
  const std::size_t start = report.find(heading) + heading.size();
  const std::size_t end = report.find("Total of ", start);
  std::string_view listing(report.data() + start, end - start);
  constexpr std::string_view QueueFull = "queue full!\n";
  constexpr std::string_view Stop = "     Stop? ";
  constexpr std::string_view Error = "\nerror: sector ";
  while (!listing.empty() && listing != "\n") {
    if (listing.starts_with(QueueFull)) {
      ++written.queueFullNotes;
      listing.remove_prefix(QueueFull.size());
    } else if (listing.starts_with(Stop)) {
      listing.remove_prefix(Stop.size());
    } else if (listing.starts_with(Error)) {
      written.spaceLane = std::stoi(std::string(listing.substr(Error.size(), 5)));
      listing.remove_prefix(listing.find('\n', 1) + 1);
    } else {
      const std::string cell(listing.substr(0, 16));
      EXPECT_EQ(cell.substr(9, 2), "->") << cell;
      written.cells.emplace_back(std::stoi(cell.substr(0, 9)), std::stoi(cell.substr(11)));
      listing.remove_prefix(16);
    }
  }
  std::istringstream rest(report.substr(end));
  std::string word;
  rest >> word >> word >> written.total;
  std::string line;
  std::getline(rest, line);
  std::getline(rest, line);
  if (line == "Warning: the following sectors are unexplored on the border") {
    std::getline(rest, line);
    std::istringstream numbers(line);
    for (int sector; numbers >> sector;) written.unexplored.push_back(sector);
  }
  return written;
}

TEST(FloodToTheEnd, GivesTheAreaAndTheWarningTheDialogueWrites) {
  std::mt19937 random(14);
  int spaceLaneEnds = 0;
  int warnings = 0;
  long long queueFullNotes = 0;
  for (const auto& [name, universe] : testing::FigureUniverses()) {
    for (int round = 0; round < 12; ++round) {
      std::vector<SectorNumber> border;
      const int borderSize = round == 0 ? 0 : static_cast<int>(random() % 80);
      for (int k = 0; k < borderSize; ++k) {
        border.push_back(static_cast<SectorNumber>(1 + random() % MaxSector));
      }
      const auto inside = static_cast<SectorNumber>(1 + random() % MaxSector);
      SCOPED_TRACE(name + ", round " + std::to_string(round) + ", inside " +
                   std::to_string(inside));
      std::string answers;
      for (const SectorNumber sector : border) answers += std::to_string(sector) + "\n";
      answers += "0\n" + std::to_string(inside) + "\n";
      for (int stop = 0; stop <= MaxSector / 10; ++stop) answers += "n\n";
      testing::ScriptedConsole session(answers);
      ControlledSectorStatus(session.console, *universe);
      const WrittenFlood written = ReadFloodReport(session.Output());

      auto control = std::make_unique<ControlTable>();
      ResetControl(*universe, *control);
      for (const SectorNumber sector : border) control->roles[sector] = SectorControl::Border;
      QuietConsole quiet;
      auto area = std::make_unique<ControlledArea>();
      FloodToTheEnd(quiet.console, *universe, *control, inside, *area);

      std::vector<std::pair<int, int>> cells;
      for (int k = 0; k < area->count; ++k)
        cells.emplace_back(area->cells[k].sector, area->cells[k].into);
      EXPECT_EQ(cells, written.cells);
      EXPECT_EQ(area->count, written.total);
      EXPECT_EQ(area->spaceLane, written.spaceLane);
      EXPECT_EQ(std::vector<int>(area->unexplored, area->unexplored + area->unexploredCount),
                written.unexplored);
      EXPECT_EQ(quiet.console.queueFullNotes, written.queueFullNotes);
      spaceLaneEnds += written.spaceLane != 0;
      warnings += !written.unexplored.empty();
      queueFullNotes += written.queueFullNotes;
    }
  }
  // The rounds end at space lanes and at an empty queue, warn and fill the queue.
  EXPECT_GT(spaceLaneEnds, 0);
  EXPECT_GT(warnings, 0);
  EXPECT_GT(queueFullNotes, 0);
}

}  // namespace
}  // namespace halcyra
