// A bounded first-in, first-out ring of sector pairs: the frontier of the
// distance search and of the controlled-sector flood.
#pragma once

#include <cstdint>

#include "shell/console.h"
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

inline void MakeQueueEmpty(SectorQueue& queue) { queue.head = 0; }
inline bool QueueIsEmpty(const SectorQueue& queue) { return queue.head == 0; }

// Appends the pair; when the queue is full it writes "queue full!" and drops
// the pair.
void QueuePush(Console& console, SectorQueue& queue, SectorNumber first, SectorNumber second);

// Takes the oldest pair into first and second; on an empty queue it writes
// "serving from an empty queue!" and leaves them unchanged.
void QueuePop(Console& console, SectorQueue& queue, SectorNumber& first, SectorNumber& second);

}  // namespace halcyra
