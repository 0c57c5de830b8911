#include "traffic/forward_search.h"

#include <cstring>

#include "console/console.h"
#include "routes/sector_queue.h"

namespace halcyra {

namespace {

// The marks of one search: notQueued[s] is 1 until sector s has been
// queued or refused. The unused slots are marked from the start.
void StartMarks(std::uint8_t* notQueued, int unusedSlot, SectorNumber source) {
  std::memset(notQueued, 1, static_cast<std::size_t>(unusedSlot));
  std::memset(notQueued + unusedSlot, 0, MaxWarps);
  notQueued[source] = 0;
}

void SizeTree(RouteTree& tree, int sectorCount) {
  const auto entries = static_cast<std::size_t>(sectorCount) + 2;
  if (tree.sectors.size() == entries) return;
  tree.sectors.assign(entries, 0);
  tree.childStart.assign(entries, 0);
  tree.notQueued.assign(static_cast<std::size_t>(sectorCount) + 1 + MaxWarps, 0);
}

// Queues every sector of row not queued yet, in slot order, with room for
// all six: each slot is written at tail and kept only when it is new, so
// no branch depends on which sectors are.
std::int32_t* QueueAllSlots(const SectorNumber* row, std::uint8_t* notQueued, std::int32_t* tail) {
  for (int j = 0; j < MaxWarps; ++j) {
    const SectorNumber next = row[j];
    const int fresh = notQueued[next];
    notQueued[next] = 0;
    *tail = next;
    tail += fresh;
  }
  return tail;
}

// The same near a full queue: a new sector that finds QueueCapacity waiting
// (head is the next to be taken) is refused with "queue full!".
std::int32_t* QueueSlotsUpToCapacity(Console& console, const SectorNumber* row,
                                     std::uint8_t* notQueued, const std::int32_t* head,
                                     std::int32_t* tail) {
  for (int j = 0; j < MaxWarps; ++j) {
    const SectorNumber next = row[j];
    if (!notQueued[next]) continue;
    notQueued[next] = 0;
    if (tail - head == QueueCapacity) {
      ReportQueueFull(console);
    } else {
      *tail++ = next;
    }
  }
  return tail;
}

}  // namespace

void BuildForwardWarps(const Universe& universe, ForwardWarps& warps) {
  const int n = universe.sectorCount;
  warps.sectorCount = n;
  warps.unusedSlot = n + 1;
  warps.to.resize(static_cast<std::size_t>(n) + 1);
  warps.explored.resize(static_cast<std::size_t>(n) + 1);
  for (int s = 0; s <= n; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    int count = sector.warpCount < MaxWarps ? sector.warpCount : MaxWarps;
    if (s == 0) count = 0;
    for (int j = 0; j < MaxWarps; ++j) {
      warps.to[s][j] = j < count ? sector.warps[j + 1] : warps.unusedSlot + j;
    }
    warps.explored[s] = count != 0;
  }
}

void SearchRoutes(Console& console, const ForwardWarps& warps, SectorNumber source,
                  RouteTree& tree) {
  WriteLine(console, "Computing distances...");
  SizeTree(tree, warps.sectorCount);
  std::uint8_t* const notQueued = tree.notQueued.data();
  StartMarks(notQueued, warps.unusedSlot, source);

  // Every sector is queued at most once, so the queue is the whole search in
  // order and no slot is reused; the pairs waiting are those from head on.
  std::int32_t* const queue = tree.sectors.data();
  const std::int32_t* head = queue;
  std::int32_t* tail = queue;
  *tail++ = source;
  std::int32_t* childStart = tree.childStart.data();
  // A turn takes the oldest sector; its pushes are its children. Above the
  // menu program's size the queue holds every sector: there is always room.
  const std::ptrdiff_t roomForAll =
      warps.sectorCount == MaxSector ? QueueCapacity - MaxWarps : warps.sectorCount + 1;
  const std::array<SectorNumber, MaxWarps>* const rows = warps.to.data();
  while (head != tail) {
    const SectorNumber* row = rows[*head++].data();
    *childStart++ = static_cast<std::int32_t>(tail - queue);
    if (tail - head <= roomForAll) {
      tail = QueueAllSlots(row, notQueued, tail);
    } else {
      tail = QueueSlotsUpToCapacity(console, row, notQueued, head, tail);
    }
  }
  tree.count = static_cast<int>(tail - queue);
  *childStart = tree.count;
}

}  // namespace halcyra
