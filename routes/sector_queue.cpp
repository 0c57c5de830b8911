/*
 * Sets up the search frontier ring and enlarges it when QueuePush finds it full.
 */
#include "routes/sector_queue.h"

#include <utility>

namespace halcyra {

void SizeQueue(SectorQueue& queue, const SearchRules& rules, int sectorCount) {
  queue.grows = !rules.boundedQueue;
  // Room for every sector once: the distance search never needs to grow.
  queue.capacity = queue.grows ? sectorCount + 1 : QueueCapacity;
  queue.slots.resize(static_cast<std::size_t>(queue.capacity) + 1);
  MakeQueueEmpty(queue);
}

// Requires a full queue, since it copies capacity pairs from head on. With capacity 3 and head 3,
// slots 3, 1, 2 become 1, 2, 3 and tail becomes 4.
void GrowQueue(SectorQueue& queue) {
  std::vector<SectorPair> slots(static_cast<std::size_t>(queue.capacity) * 2 + 1);
  int slot = queue.head;
  for (int i = 1; i <= queue.capacity; ++i) {
    slots[i] = queue.slots[slot];
    slot = NextQueueSlot(queue, slot);
  }
  queue.head = 1;
  queue.tail = queue.capacity + 1;
  queue.capacity *= 2;
  queue.slots = std::move(slots);
}

}  // namespace halcyra
