#include "routes/distances.h"

#include <algorithm>

#include "routes/sector_queue.h"

namespace halcyra {

namespace {

// The working storage of one search: its queue and which sectors have been
// handed to it (also when the push was refused). Each thread keeps its own,
// sized when the universe's sector count or rules change.
struct Frontier {
  SectorQueue queue;
  std::vector<std::uint8_t> queued;
  int sectorCount = 0;
  bool boundedQueue = false;
};

Frontier& StartFrontier(const Universe& universe) {
  thread_local Frontier frontier;
  const int sectorCount = universe.sectorCount;
  if (frontier.sectorCount != sectorCount || frontier.boundedQueue != universe.rules.boundedQueue) {
    frontier.sectorCount = sectorCount;
    frontier.boundedQueue = universe.rules.boundedQueue;
    SizeQueue(frontier.queue, universe.rules, sectorCount);
    frontier.queued.assign(static_cast<std::size_t>(sectorCount) + 1, 0);
  } else {
    std::fill(frontier.queued.begin(), frontier.queued.end(), 0);
  }
  MakeQueueEmpty(frontier.queue);
  return frontier;
}

void Offer(SearchNotes& notes, Frontier& frontier, SectorNumber from, SectorNumber sector) {
  if (frontier.queued[sector] != 0) return;
  frontier.queued[sector] = 1;
  QueuePush(notes, frontier.queue, from, sector);
}

}  // namespace

void ComputeDistances(SearchNotes& notes, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward) {
  notes.Searching(backward);

  const int n = universe.sectorCount;
  if (table.entries.size() != static_cast<std::size_t>(n) + 1) {
    table.entries.resize(static_cast<std::size_t>(n) + 1);
  }
  for (int s = 1; s <= n; ++s) table.entries[s].distance = -1;
  Frontier& frontier = StartFrontier(universe);  // no sector queued
  Offer(notes, frontier, source, source);

  const IncomingWarps& incoming = universe.incoming;
  while (!QueueIsEmpty(frontier.queue)) {
    SectorNumber from = 0;
    SectorNumber sector = 0;
    QueuePop(notes, frontier.queue, from, sector);
    DistanceEntry& entry = table.entries[sector];
    if (entry.distance != -1) continue;
    entry.distance = table.entries[from].distance + 1;
    entry.predecessor = from;
    if (forward) {
      const SectorRecord& record = universe.sectors[sector];
      for (int j = 1; j <= record.warpCount; ++j) Offer(notes, frontier, sector, record.warps[j]);
    }
    if (backward) {
      // The sectors that warp into this one, in ascending order, as a scan
      // of sectors 1..N with HasWarp would find them.
      const int end = incoming.start[sector + 1];
      for (int k = incoming.start[sector]; k < end; ++k) {
        Offer(notes, frontier, sector, incoming.from[k]);
      }
    }
  }

  for (int s = 1; s <= n; ++s) {
    if (table.entries[s].distance == -1) table.entries[s].distance = Unreachable;
  }
}

}  // namespace halcyra
