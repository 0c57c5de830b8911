#include "traffic/forward_search.h"

#include <cstring>

#include "routes/sector_queue.h"

namespace halcyra {

namespace {

// The marks of one search: notQueued[s] is 1 until sector s has been
// queued or refused. The unused slots are marked from the start.
struct QueuedMarks {
  std::uint8_t notQueued[ForwardMarkCount];
};

void StartMarks(QueuedMarks& marks, SectorNumber source) {
  std::memset(marks.notQueued, 1, UnusedWarpSlot);
  std::memset(marks.notQueued + UnusedWarpSlot, 0, MaxWarps);
  marks.notQueued[source] = 0;
}

// Queues every sector of row not queued yet, in slot order, with room for
// all six: each slot is written at tail and kept only when it is new, so
// no branch depends on which sectors are.
std::int32_t* QueueAllSlots(const SectorNumber* row, QueuedMarks& marks, std::int32_t* tail) {
  for (int j = 0; j < MaxWarps; ++j) {
    const SectorNumber next = row[j];
    const int fresh = marks.notQueued[next];
    marks.notQueued[next] = 0;
    *tail = next;
    tail += fresh;
  }
  return tail;
}

// The same near a full queue: a new sector that finds QueueCapacity waiting
// (head is the next to be taken) is refused and told to notes.
std::int32_t* QueueSlotsUpToCapacity(SearchNotes& notes, const SectorNumber* row,
                                     QueuedMarks& marks, const std::int32_t* head,
                                     std::int32_t* tail) {
  for (int j = 0; j < MaxWarps; ++j) {
    const SectorNumber next = row[j];
    if (!marks.notQueued[next]) continue;
    marks.notQueued[next] = 0;
    if (tail - head == QueueCapacity) {
      notes.QueueFull();
    } else {
      *tail++ = next;
    }
  }
  return tail;
}

}  // namespace

void BuildForwardWarps(const Universe& universe, ForwardWarps& warps) {
  for (int s = 0; s <= MaxSector; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    int count = sector.warpCount < MaxWarps ? sector.warpCount : MaxWarps;
    if (s == 0) count = 0;
    for (int j = 0; j < MaxWarps; ++j) {
      warps.to[s][j] =
          static_cast<SectorNumber>(j < count ? sector.warps[j + 1] : UnusedWarpSlot + j);
    }
    warps.explored[s] = count != 0;
  }
}

void SearchRoutes(SearchNotes& notes, const ForwardWarps& warps, SectorNumber source,
                  RouteTree& tree) {
  notes.Searching(false);
  QueuedMarks marks;
  StartMarks(marks, source);

  // Every sector is queued at most once, so the queue is the whole search in
  // order and no slot is reused; the pairs waiting are those from head on.
  std::int32_t* const queue = tree.sectors;
  const std::int32_t* head = queue;
  std::int32_t* tail = queue;
  *tail++ = source;
  std::int32_t* childStart = tree.childStart;
  // A turn takes the oldest sector; its pushes are its children.
  constexpr int RoomForAll = QueueCapacity - MaxWarps;
  while (head != tail) {
    const SectorNumber* row = warps.to[*head++];
    *childStart++ = static_cast<std::int32_t>(tail - queue);
    if (tail - head <= RoomForAll) {
      tail = QueueAllSlots(row, marks, tail);
    } else {
      tail = QueueSlotsUpToCapacity(notes, row, marks, head, tail);
    }
  }
  tree.count = static_cast<int>(tail - queue);
  *childStart = tree.count;
}

}  // namespace halcyra
