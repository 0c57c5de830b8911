#include "routes/sector_queue.h"

namespace halcyra {

namespace {

std::int16_t NextSlot(std::int16_t slot) {
  return static_cast<std::int16_t>(slot == QueueCapacity ? 1 : slot + 1);
}

}  // namespace

void QueuePush(Console& console, SectorQueue& queue, SectorNumber first, SectorNumber second) {
  if (queue.head == 0) {
    queue.head = 1;
    queue.tail = 2;
    queue.slots[1] = {first, second};
    return;
  }
  if (queue.head == queue.tail) {
    WriteLine(console, "queue full!");
    return;
  }
  queue.slots[queue.tail] = {first, second};
  queue.tail = NextSlot(queue.tail);
}

void QueuePop(Console& console, SectorQueue& queue, SectorNumber& first, SectorNumber& second) {
  if (queue.head == 0) {
    WriteLine(console, "serving from an empty queue!");
    return;
  }
  first = queue.slots[queue.head].first;
  second = queue.slots[queue.head].second;
  queue.head = NextSlot(queue.head);
  if (queue.head == queue.tail) queue.head = 0;
}

}  // namespace halcyra
