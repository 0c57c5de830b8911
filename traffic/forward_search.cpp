#include "traffic/forward_search.h"

#include <cstring>

#include "routes/search_notes.h"

namespace halcyra {

namespace {

// The marks of one search: notQueued[s] is 1 until sector s has been
// queued or refused. The unused slots are marked from the start, and under
// the exact rules the unexplored sectors too.
void StartMarks(std::uint8_t* notQueued, const ForwardWarps& warps, SectorNumber source) {
  if (warps.boundedQueue) {
    std::memset(notQueued, 1, static_cast<std::size_t>(warps.unusedSlot));
    std::memset(notQueued + warps.unusedSlot, 0, MaxWarps);
  } else {
    std::memcpy(notQueued, warps.startMarks.data(), warps.startMarks.size());
  }
  notQueued[source] = 0;
}

void SizeTree(RouteTree& tree, int sectorCount) {
  const auto entries = static_cast<std::size_t>(sectorCount) + 2;
  if (tree.sectors.size() == entries) return;
  tree.sectors.assign(entries, 0);
  tree.childStart.assign(entries, 0);
}

// Queues every sector of row not queued yet, in slot order, with room for
// all six: each slot is written at tail and kept only when it is new, so
// no branch depends on which sectors are.
using SearchMarks = std::uint8_t[LargestSectorCount + 1 + MaxWarps];

std::int32_t* QueueAllSlots(const SectorNumber* row, SearchMarks& notQueued, std::int32_t* tail) {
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
// (head is the next to be taken) is refused and told to notes.
std::int32_t* QueueSlotsUpToCapacity(SearchNotes& notes, const SectorNumber* row,
                                     SearchMarks& notQueued, const std::int32_t* head,
                                     std::int32_t* tail) {
  for (int j = 0; j < MaxWarps; ++j) {
    const SectorNumber next = row[j];
    if (!notQueued[next]) continue;
    notQueued[next] = 0;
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
  const int n = universe.sectorCount;
  warps.sectorCount = n;
  warps.boundedQueue = universe.rules.boundedQueue;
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
  warps.startMarks.clear();
  if (!warps.boundedQueue) {
    warps.startMarks.assign(warps.explored.begin(), warps.explored.end());
    warps.startMarks.resize(warps.startMarks.size() + MaxWarps, 0);
  }
}

namespace {

// The turns of one search from the queue holding its source; returns the
// number of sectors queued. Bounded: the menu's queue of QueueCapacity
// pairs; otherwise the queue holds every sector and always has room. The tables do not overlap
// (__restrict).
template <bool Bounded>
int SearchTurns(SearchNotes& notes, const std::array<SectorNumber, MaxWarps>* __restrict rows,
                SearchMarks& notQueued, std::int32_t* __restrict queue,
                std::int32_t* __restrict childStart) {
  constexpr int RoomForAll = QueueCapacity - MaxWarps;
  const std::int32_t* head = queue;
  std::int32_t* tail = queue + 1;
  while (head != tail) {
    const SectorNumber* row = rows[*head++].data();
    *childStart++ = static_cast<std::int32_t>(tail - queue);
    if (!Bounded || tail - head <= RoomForAll) {
      tail = QueueAllSlots(row, notQueued, tail);
    } else {
      tail = QueueSlotsUpToCapacity(notes, row, notQueued, head, tail);
    }
  }
  *childStart = static_cast<int>(tail - queue);
  return static_cast<int>(tail - queue);
}

}  // namespace

void SearchRoutes(SearchNotes& notes, const ForwardWarps& warps, SectorNumber source,
                  RouteTree& tree) {
  notes.Searching(false);
  SizeTree(tree, warps.sectorCount);
  StartMarks(tree.notQueued, warps, source);
  // Every sector is queued at most once, so the queue is the whole search in
  // order and no slot is reused; the pairs waiting are those from head on.
  // A turn takes the oldest sector; its pushes are its children. Under the
  // exact rules the queue holds every sector: there is always room.
  tree.sectors[0] = source;
  tree.count = warps.boundedQueue ? SearchTurns<true>(notes, warps.to.data(), tree.notQueued,
                                                      tree.sectors.data(), tree.childStart.data())
                                  : SearchTurns<false>(notes, warps.to.data(), tree.notQueued,
                                                       tree.sectors.data(), tree.childStart.data());
}

}  // namespace halcyra
