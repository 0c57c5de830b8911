// What the searches tell while they run (their progress, the pushes a full
// queue refuses) goes to a SearchNotes: the dialogue writes it on the
// console, the companion and the maps only count it.
#pragma once

#include "universe/universe.h"

namespace halcyra {

struct Console;

// Told by the distance searches, the controlled-sector flood and the
// traffic model as they run; each call stands for one note.
class SearchNotes {
 public:
  virtual ~SearchNotes() = default;

  // A search starts; mayTakeAWhile when it follows warps backward too.
  virtual void Searching(bool mayTakeAWhile) = 0;

  // The traffic model starts the searches from sector.
  virtual void Progress(SectorNumber sector) = 0;

  // A push that found the search queue full was refused.
  virtual void QueueFull() = 0;

  // A pop found the search queue empty.
  virtual void QueueEmpty() = 0;
};

// The dialogue's notes: each written on the console as the menu has always
// written it ("Computing distances...", "17 ", "queue full!").
class ConsoleSearchNotes : public SearchNotes {
 public:
  explicit ConsoleSearchNotes(Console& console) : console_(console) {}

  // Writes "(This may take a while.)  " when mayTakeAWhile, then the line
  // "Computing distances...".
  void Searching(bool mayTakeAWhile) override;
  // Writes the sector's number and a blank.
  void Progress(SectorNumber sector) override;
  // Writes the line "queue full!".
  void QueueFull() override;
  // Writes the line "serving from an empty queue!".
  void QueueEmpty() override;

 private:
  Console& console_;
};

// Notes that are only counted, for callers that present the figures
// themselves.
class CountedSearchNotes : public SearchNotes {
 public:
  long long searches = 0;    // searches started
  long long queueFull = 0;   // pushes refused by a full queue
  long long queueEmpty = 0;  // pops from an empty queue

  void Searching(bool) override { ++searches; }
  void Progress(SectorNumber) override {}
  void QueueFull() override { ++queueFull; }
  void QueueEmpty() override { ++queueEmpty; }
};

}  // namespace halcyra
