#include "routes/distances.h"

#include <algorithm>
#include <cstring>

#include "routes/sector_queue.h"

namespace halcyra {

namespace {

// The frontier of one search. A search queues each sector at most once, so
// every pair it ever queues fits in MaxSector + 1 slots without reuse; a
// push that finds QueueCapacity pairs waiting is refused with "queue full!",
// exactly where a SectorQueue would be full. Pairs leave in the order they
// came, as from a SectorQueue.
struct SearchFrontier {
  int head = 0;  // the oldest pair waiting
  int tail = 0;  // where the next pair goes
  SectorPair pairs[MaxSector + 1];
};

void Push(Console& console, SearchFrontier& frontier, SectorNumber first, SectorNumber second) {
  if (frontier.tail - frontier.head == QueueCapacity) {
    ReportQueueFull(console);
    return;
  }
  frontier.pairs[frontier.tail++] = {first, second};
}

}  // namespace

void ComputeForwardDistances(Console& console, const Universe& universe, SectorNumber source,
                             DistanceTable& table, SearchOrder* order) {
  WriteLine(console, "Computing distances...");

  // Entry 0 is never reset, so sector 0, when a warp leads there, is queued
  // like any sector but reached only if its entry already holds -1.
  const bool zeroReachable = table.entries[0].distance == -1;
  // notQueued[s] is 1 until s is queued (or refused); the unused warp slots
  // are never free, so every slot of a sector can be taken without a test.
  std::uint8_t notQueued[OutgoingWarpsEnd];
  std::memset(notQueued, 1, UnusedWarpSlot);
  std::memset(notQueued + UnusedWarpSlot, 0, MaxWarps);
  notQueued[source] = 0;

  // The pairs ever queued, oldest first. Every sector is queued at most
  // once, so no slot is reused; one spare slot takes the pair written and
  // not kept.
  SectorPair pairs[MaxSector + 2];
  pairs[0] = {source, source};
  int head = 0;
  int tail = 1;
  int zeroSkippedAt = -1;
  // The pairs queued in the turns of one distance are the next distance.
  int levelEnd = 0;
  std::int16_t distance = -1;

  DistanceEntry* const entries = table.entries;
  const OutgoingWarps& outgoing = universe.outgoing;
  // Takes the oldest pair and reaches its sector; returns it, or -1 for
  // sector 0 left unreached.
  const auto takeTurn = [&]() -> SectorNumber {
    const SectorPair pair = pairs[head++];
    if (pair.second == 0 && !zeroReachable) {
      zeroSkippedAt = head - 1;
      return -1;
    }
    entries[pair.second] = {distance, pair.first};
    return pair.second;
  };
  while (head != tail) {
    if (head == levelEnd) {
      ++distance;
      levelEnd = tail;
    }
    // A turn that starts with at most SafeWaiting pairs waiting, its own
    // included, has room for all its pushes. A turn adds at most
    // MaxWarps - 1 pairs to those waiting, so from `waiting` on the next
    // (SafeWaiting - waiting) / (MaxWarps - 1) + 1 turns need no test for
    // a full queue.
    constexpr int SafeWaiting = QueueCapacity - MaxWarps + 1;
    const int waiting = tail - head;
    if (waiting > SafeWaiting) {
      const SectorNumber sector = takeTurn();
      if (sector < 0) continue;
      const SectorNumber* to = outgoing.to[sector];
      for (int j = 0; j < outgoing.count[sector]; ++j) {
        const SectorNumber next = to[j];
        if (!notQueued[next]) continue;
        notQueued[next] = 0;
        if (tail - head == QueueCapacity) {
          // Refused: never reached.
          if (next != 0) entries[next].distance = Unreachable;
          ReportQueueFull(console);
        } else {
          pairs[tail] = {sector, next};
          ++tail;
        }
      }
      continue;
    }
    const int burstEnd = std::min(levelEnd, head + (SafeWaiting - waiting) / (MaxWarps - 1) + 1);
    do {
      const SectorNumber sector = takeTurn();
      if (sector < 0) continue;
      // Every slot is taken, and the pair kept only for a sector not yet
      // queued: which ones are is data no branch predictor can learn.
      const SectorNumber* to = outgoing.to[sector];
      for (int j = 0; j < MaxWarps; ++j) {
        const SectorNumber next = to[j];
        const int fresh = notQueued[next];
        notQueued[next] = 0;
        pairs[tail] = {sector, next};
        tail += fresh;
      }
    } while (head < burstEnd);
  }

  // The sectors never queued are not reached; most runs of eight hold none.
  for (int s = 1; s <= MaxSector; s += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, notQueued + s, sizeof eight);
    if (eight == 0) continue;
    for (int k = s; k < s + 8; ++k) {
      if (notQueued[k]) entries[k].distance = Unreachable;
    }
  }
  if (order) {
    for (int k = 0; k < tail; ++k) order->sectors[k] = pairs[k].second;
    int count = tail;
    if (zeroSkippedAt >= 0) {
      --count;
      for (int k = zeroSkippedAt; k < count; ++k) order->sectors[k] = order->sectors[k + 1];
    }
    order->count = static_cast<std::int16_t>(count);
  }
}

void ComputeDistances(Console& console, const Universe& universe, SectorNumber source,
                      DistanceTable& table, bool backward, bool forward, SearchOrder* order) {
  if (forward && !backward) {
    ComputeForwardDistances(console, universe, source, table, order);
    return;
  }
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
      const SectorRecord& record = universe.sectors[sector];
      for (int j = 1; j <= record.warpCount; ++j) {
        const SectorNumber next = record.warps[j];
        if (!queued[next]) {
          queued[next] = true;
          Push(console, frontier, sector, next);
        }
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
