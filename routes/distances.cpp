#include "routes/distances.h"

#include "routes/sector_queue.h"

namespace halcyra {

namespace {

// The frontier of one search. A search queues each sector at most once, so
// every pair it ever queues fits in MaxSector + 1 slots without reuse; a
// push that finds QueueCapacity pairs waiting is refused with "queue full!",
// exactly where a SectorQueue would be full. Pairs leave in the order they
// came, as from a SectorQueue.
struct SearchFrontier {
  int head = 0;                     // the oldest pair waiting
  int tail = 0;                     // where the next pair goes
  SectorPair pairs[MaxSector + 2];  // one spare: a pair may be written and not kept
};

void Push(Console& console, SearchFrontier& frontier, SectorNumber first, SectorNumber second) {
  if (frontier.tail - frontier.head == QueueCapacity) {
    ReportQueueFull(console);
    return;
  }
  frontier.pairs[frontier.tail++] = {first, second};
}

}  // namespace

void ComputeDistances(Console& console, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward, SearchOrder* order) {
  if (backward) Write(console, "(This may take a while.)  ");
  WriteLine(console, "Computing distances...");

  bool queued[MaxSector + 1] = {};
  for (int s = 1; s <= MaxSector; ++s) table.entries[s].distance = -1;

  SearchFrontier frontier;
  Push(console, frontier, source, source);
  queued[source] = true;
  int reached = 0;

  const IncomingWarps& incoming = universe.incoming;
  while (frontier.head != frontier.tail) {
    const SectorPair pair = frontier.pairs[frontier.head++];
    const SectorNumber sector = pair.second;
    DistanceEntry& entry = table.entries[sector];
    if (entry.distance != -1) continue;
    entry.distance = static_cast<std::int16_t>(table.entries[pair.first].distance + 1);
    entry.predecessor = pair.first;
    if (order) order->sectors[reached] = sector;
    ++reached;
    if (forward) {
      // All six slots, those above the warp count masked off: which warps
      // lead to sectors not yet queued is data no branch predictor can
      // learn, so the loop decides it without branching.
      const SectorRecord& record = universe.sectors[sector];
      const int warpCount = record.warpCount;
      for (int j = 1; j <= MaxWarps; ++j) {
        const SectorNumber next = record.warps[j];
        const bool fresh = (j <= warpCount) & !queued[next];
        if (fresh & (frontier.tail - frontier.head == QueueCapacity)) {
          queued[next] = true;
          ReportQueueFull(console);
          continue;
        }
        queued[next] = queued[next] | fresh;
        frontier.pairs[frontier.tail] = {sector, next};
        frontier.tail += fresh;
      }
    }
    if (backward) {
      // The sectors that warp into this one, in ascending order, as a scan
      // of sectors 1..MaxSector would find them.
      const int end = incoming.start[sector + 1];
      for (int k = incoming.start[sector]; k < end; ++k) {
        const SectorNumber next = incoming.from[k];
        if (!queued[next]) {
          queued[next] = true;
          Push(console, frontier, sector, next);
        }
      }
    }
  }
  if (order) order->count = static_cast<std::int16_t>(reached);

  for (int s = 1; s <= MaxSector; ++s) {
    if (table.entries[s].distance == -1) table.entries[s].distance = Unreachable;
  }
}

}  // namespace halcyra
