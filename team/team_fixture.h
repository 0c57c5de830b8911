// Test fixtures of team play: universes read from database text at any
// size, and the partial views of one universe that players exploring it
// from different starts would keep.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "universe/database_reader.h"
#include "universe/database_writer.h"
#include "universe/reader_notes.h"
#include "universe/sector_knowledge.h"
#include "universe/universe.h"

namespace halcyra::testing {

class QuietNotes : public ReaderNotes {
 public:
  void Report(std::string_view) override {}
  void Warning(std::string_view line) override { warnings += std::string(line) + '\n'; }
  std::string warnings;
};

// Reads database text into a universe of sectors sectors; the reader's
// warnings go to warnings when it is given, and fail the test otherwise.
inline std::unique_ptr<Universe> ReadUniverse(std::string_view text, int sectors = MaxSector,
                                              std::string* warnings = nullptr) {
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, sectors);
  QuietNotes notes;
  EXPECT_EQ(ReadDatabase(notes, *universe, text).outcome, DatabaseOutcome::Read);
  if (warnings != nullptr) {
    *warnings = notes.warnings;
  } else {
    EXPECT_EQ(notes.warnings, "");
  }
  return universe;
}

inline std::string DatabaseText(const Universe& universe) {
  std::string text;
  WriteDatabaseText(universe, text);
  return text;
}

// What a player who explored `count` sectors of truth, breadth first from
// start, keeps: those sectors' lines, ports and notes, and the Star Dock
// once he has been there. visited collects the sectors explored.
inline std::unique_ptr<Universe> PartialView(const Universe& truth, SectorNumber start, int count,
                                             std::vector<bool>& visited) {
  auto view = std::make_unique<Universe>();
  SizeUniverse(*view, truth.sectorCount);
  view->notes.assign(1, NoteRecord{});
  view->ports.assign(1, PortRecord{});
  RecordIndex index;
  IndexRecords(truth, index);
  std::vector<bool> queued(static_cast<std::size_t>(truth.sectorCount) + 1, false);
  std::deque<SectorNumber> queue{start};
  queued[start] = true;
  for (int taken = 0; taken < count && !queue.empty(); ++taken) {
    const SectorNumber s = queue.front();
    queue.pop_front();
    visited[s] = true;
    view->sectors[s] = truth.sectors[s];
    if (const PortRecord* port = PortOf(truth, index, s)) {
      view->ports.push_back(*port);
      ++view->portCount;
    }
    if (index.note[s] != 0) {
      view->notes.push_back(truth.notes[index.note[s]]);
      ++view->noteCount;
    }
    if (truth.spaceDock == s) view->spaceDock = s;
    const SectorRecord& record = truth.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      const SectorNumber to = record.warps[j];
      if (to >= 1 && to <= truth.sectorCount && !queued[to] && truth.sectors[to].warpCount != 0) {
        queued[to] = true;
        queue.push_back(to);
      }
    }
  }
  IndexWarps(*view);
  return view;
}

}  // namespace halcyra::testing
