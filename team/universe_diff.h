// What changed from one database to another, sector by sector: exploring,
// warps, ports, marks, notes and the Star Dock.
#pragma once

#include <vector>

#include "universe/universe.h"

namespace halcyra {

enum class ChangeKind {
  StarDockMoved,  // before, after: the Star Dock (0: unknown)
  Explored,       // the sector has warps now and had none
  NoLongerExplored,
  WarpAdded,    // to: the warp's end; bothWays: the warp back was added too
  WarpRemoved,  // to, bothWays as for WarpAdded
  PortClass,    // before, after: the class codes (NoPort: none)
  PortAdded,    // a port record where there was none
  PortRemoved,
  PortFigure,  // good 0..2, figure; before, after
  Marks,       // before, after: the sector's flags, the note mark left out
  NoteAdded,
  NoteChanged,
  NoteRemoved,
};

// The figures of a port record, in the order of the database line.
enum class PortFigureKind { Amount, Percent, SecondAmount };

struct SectorChange {
  ChangeKind kind;
  SectorNumber sector;  // 0 for StarDockMoved
  SectorNumber to = 0;
  bool bothWays = false;
  int good = 0;
  PortFigureKind figure = PortFigureKind::Amount;
  int before = 0;
  int after = 0;
};

// The flags a Marks change compares: all of them but the note mark, which
// follows the notes.
inline constexpr int ComparedFlags = ~FlagNote & 0xFFFF;

// Returns what changed from before to after (of one sector count), in
// sector order (the Star Dock first), each sector's changes in the order of
// ChangeKind. A warp added or removed both ways is listed once, at the
// lower of its two sectors. Empty when the two say the same.
std::vector<SectorChange> DiffUniverses(const Universe& before, const Universe& after);

}  // namespace halcyra
