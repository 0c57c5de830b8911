#include "routes/distances.h"

#include "routes/sector_queue.h"

namespace halcyra {

void ComputeDistances(Console& console, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward) {
  if (backward) Write(console, "(This may take a while.)  ");
  WriteLine(console, "Computing distances...");

  bool queued[MaxSector + 1] = {};
  for (int s = 1; s <= MaxSector; ++s) table.entries[s].distance = -1;

  SectorQueue queue;
  MakeQueueEmpty(queue);
  QueuePush(console, queue, source, source);
  queued[source] = true;

  const IncomingWarps& incoming = universe.incoming;
  while (!QueueIsEmpty(queue)) {
    SectorNumber from = 0;
    SectorNumber sector = 0;
    QueuePop(console, queue, from, sector);
    DistanceEntry& entry = table.entries[sector];
    if (entry.distance != -1) continue;
    entry.distance = static_cast<std::int16_t>(table.entries[from].distance + 1);
    entry.predecessor = from;
    if (forward) {
      const SectorRecord& record = universe.sectors[sector];
      for (int j = 1; j <= record.warpCount; ++j) {
        const SectorNumber next = record.warps[j];
        if (!queued[next]) {
          QueuePush(console, queue, sector, next);
          queued[next] = true;
        }
      }
    }
    if (backward) {
      // The sectors that warp into this one, in ascending order, as a scan
      // of sectors 1..MaxSector would find them.
      for (int k = incoming.start[sector]; k < incoming.start[sector + 1]; ++k) {
        const SectorNumber next = incoming.from[k];
        if (!queued[next]) {
          QueuePush(console, queue, sector, next);
          queued[next] = true;
        }
      }
    }
  }

  for (int s = 1; s <= MaxSector; ++s) {
    if (table.entries[s].distance == -1) table.entries[s].distance = Unreachable;
  }
}

}  // namespace halcyra
