// A first-in, first-out ring of sector pairs: the frontier of the distance
// search and of the controlled-sector flood. Under the menu's rules it holds
// QueueCapacity pairs and refuses more; under the exact ones it grows.
#pragma once

#include <cstdint>
#include <vector>

#include "routes/search_notes.h"
#include "universe/universe.h"

namespace halcyra {

struct SectorPair {
  SectorNumber first;
  SectorNumber second;
};

// Empty exactly when head is 0; otherwise the pairs waiting are in the slots
// from head up to, not including, tail, counting on from slot capacity to
// slot 1. head equal to tail means every slot is in use. Made as the menu
// program's queue of QueueCapacity pairs.
struct SectorQueue {
  int head;
  int tail;
  int capacity = QueueCapacity;
  bool grows = false;  // a full queue grows instead of refusing the pair
  std::vector<SectorPair> slots = std::vector<SectorPair>(QueueCapacity + 1);  // 1..capacity
};

// Makes queue the frontier for a universe of sectorCount sectors under
// rules, empty: the menu's bounded ring, or one that grows.
void SizeQueue(SectorQueue& queue, const SearchRules& rules, int sectorCount);

// Doubles the slots of a full queue that grows, keeping its pairs in order.
void GrowQueue(SectorQueue& queue);

inline void MakeQueueEmpty(SectorQueue& queue) {
  queue.head = 0;
}
inline bool QueueIsEmpty(const SectorQueue& queue) {
  return queue.head == 0;
}

inline int NextQueueSlot(const SectorQueue& queue, int slot) {
  return slot == queue.capacity ? 1 : slot + 1;
}

// Appends the pair; when a queue that does not grow is full it tells notes
// and drops the pair. (Inline: the distance search pushes a few thousand
// times a run.)
inline void QueuePush(SearchNotes& notes, SectorQueue& queue, SectorNumber first,
                      SectorNumber second) {
  if (queue.head == 0) {
    queue.head = 1;
    queue.tail = 2;
    queue.slots[1] = {first, second};
    return;
  }
  if (queue.head == queue.tail) {
    if (!queue.grows) {
      notes.QueueFull();
      return;
    }
    GrowQueue(queue);
  }
  queue.slots[queue.tail] = {first, second};
  queue.tail = NextQueueSlot(queue, queue.tail);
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
  queue.head = NextQueueSlot(queue, queue.head);
  if (queue.head == queue.tail) queue.head = 0;
}

}  // namespace halcyra
