#include "routes/distances.h"

#include "routes/sector_queue.h"

namespace halcyra {

namespace {

// The working storage of one search: its queue and which sectors have been
// handed to it (also when the push was refused).
struct Frontier {
  SectorQueue queue;
  bool queued[MaxSector + 1];
};

void Offer(SearchNotes& notes, Frontier& frontier, SectorNumber from, SectorNumber sector) {
  if (frontier.queued[sector]) return;
  frontier.queued[sector] = true;
  QueuePush(notes, frontier.queue, from, sector);
}

}  // namespace

void ComputeDistances(SearchNotes& notes, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward) {
  notes.Searching(backward);

  for (int s = 1; s <= MaxSector; ++s) table.entries[s].distance = -1;
  Frontier frontier{};  // no sector queued
  MakeQueueEmpty(frontier.queue);
  Offer(notes, frontier, source, source);

  const IncomingWarps& incoming = universe.incoming;
  while (!QueueIsEmpty(frontier.queue)) {
    SectorNumber from = 0;
    SectorNumber sector = 0;
    QueuePop(notes, frontier.queue, from, sector);
    DistanceEntry& entry = table.entries[sector];
    if (entry.distance != -1) continue;
    entry.distance = static_cast<std::int16_t>(table.entries[from].distance + 1);
    entry.predecessor = from;
    if (forward) {
      const SectorRecord& record = universe.sectors[sector];
      for (int j = 1; j <= record.warpCount; ++j) Offer(notes, frontier, sector, record.warps[j]);
    }
    if (backward) {
      // The sectors that warp into this one, in ascending order, as a scan
      // of sectors 1..MaxSector with HasWarp would find them.
      const int end = incoming.start[sector + 1];
      for (int k = incoming.start[sector]; k < end; ++k) {
        Offer(notes, frontier, sector, incoming.from[k]);
      }
    }
  }

  for (int s = 1; s <= MaxSector; ++s) {
    if (table.entries[s].distance == -1) table.entries[s].distance = Unreachable;
  }
}

}  // namespace halcyra
