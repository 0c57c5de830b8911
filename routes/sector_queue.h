// A bounded first-in, first-out ring of sector pairs: the frontier of the
// distance search and of the controlled-sector flood.
#pragma once

#include <cstdint>

#include "routes/search_notes.h"
#include "universe/universe.h"

namespace halcyra {

inline constexpr int QueueCapacity = 600;

struct SectorPair {
  SectorNumber first;
  SectorNumber second;
};

// Empty exactly when head is 0; otherwise the pairs waiting are in the slots
// from head up to, not including, tail, counting on from slot QueueCapacity
// to slot 1. head equal to tail means every slot is in use.
struct SectorQueue {
  std::int16_t head;
  std::int16_t tail;
  SectorPair slots[QueueCapacity + 1];  // slots 1..QueueCapacity
};

inline void MakeQueueEmpty(SectorQueue& queue) {
  queue.head = 0;
}
inline bool QueueIsEmpty(const SectorQueue& queue) {
  return queue.head == 0;
}

inline std::int16_t NextQueueSlot(std::int16_t slot) {
  return static_cast<std::int16_t>(slot == QueueCapacity ? 1 : slot + 1);
}

// Appends the pair; when the queue is full it tells notes and drops the
// pair. (Inline: the distance search pushes a few thousand times a run.)
inline void QueuePush(SearchNotes& notes, SectorQueue& queue, SectorNumber first,
                      SectorNumber second) {
  if (queue.head == 0) {
    queue.head = 1;
    queue.tail = 2;
    queue.slots[1] = {first, second};
    return;
  }
  if (queue.head == queue.tail) {
    notes.QueueFull();
    return;
  }
  queue.slots[queue.tail] = {first, second};
  queue.tail = NextQueueSlot(queue.tail);
}

// Takes the oldest pair into first and second; on an empty queue it tells
// notes and leaves them unchanged.
inline void QueuePop(SearchNotes& notes, SectorQueue& queue, SectorNumber& first,
                     SectorNumber& second) {
  if (queue.head == 0) {
    notes.QueueEmpty();
    return;
  }
  first = queue.slots[queue.head].first;
  second = queue.slots[queue.head].second;
  queue.head = NextQueueSlot(queue.head);
  if (queue.head == queue.tail) queue.head = 0;
}

}  // namespace halcyra
