#include "routes/sector_queue.h"

#include "console/console.h"

namespace halcyra {

void ReportQueueFull(Console& console) {
  ++console.queueFullNotes;
  WriteLine(console, "queue full!");
}

void ReportQueueEmpty(Console& console) {
  WriteLine(console, "serving from an empty queue!");
}

}  // namespace halcyra
