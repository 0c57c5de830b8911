/*
 * Turns each search note into console text as it arrives. Progress leaves its line open so that
 * successive sector numbers run on, while the other notes end theirs.
 */
#include "routes/search_notes.h"

#include "console/console.h"

namespace halcyra {

void ConsoleSearchNotes::Searching(bool mayTakeAWhile) {
  if (mayTakeAWhile) Write(console_, "(This may take a while.)  ");
  WriteLine(console_, "Computing distances...");
}

void ConsoleSearchNotes::Progress(SectorNumber sector) {
  WriteNumber(console_, sector);
  Write(console_, " ");
}

void ConsoleSearchNotes::QueueFull() {
  WriteLine(console_, "queue full!");
}

void ConsoleSearchNotes::QueueEmpty() {
  WriteLine(console_, "serving from an empty queue!");
}

}  // namespace halcyra
