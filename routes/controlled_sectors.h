// Menu item C: the sectors that lie inside a border held by force, found by
// flooding against the warps from one sector inside it.
#pragma once

#include <cstdint>
#include <vector>

#include "routes/sector_queue.h"
#include "universe/universe.h"

namespace halcyra {

struct Console;
class SearchNotes;

// The role of a sector during one round of the question.
enum class SectorControl : std::uint8_t {
  Open = 0,        // explored, not (yet) taken into the controlled area
  Border = 1,      // named by the user as a border sector
  Unexplored = 2,  // no known warps
  Controlled = 3,  // taken into the controlled area
};

// One role per sector, indexed 1..N; entry 0 (no sector) is Open.
struct ControlTable {
  std::vector<SectorControl> roles = std::vector<SectorControl>(MaxSector + 1);
};

// Sizes control to the universe and sets every sector Unexplored when it has
// no warps, Open otherwise.
void ResetControl(const Universe& universe, ControlTable& control);

// Pushes (i, sector) for every Open sector i with a warp into sector, in
// ascending order of i and once per i, as a scan of sectors 1..N with
// HasWarp would; a pair a full queue refuses is told to notes.
void QueueIncomingOpen(SearchNotes& notes, const Universe& universe, const ControlTable& control,
                       SectorNumber sector, SectorQueue& queue);

// The flood of one round: the queue of (sector found, controlled sector it
// leads into) pairs and how many sectors it has taken in.
struct ControlFlood {
  SectorQueue queue;  // the menu program's, unless sized with SizeQueue
  int count;
};

// One sector taken into the controlled area.
struct ControlledCell {
  SectorNumber sector;
  SectorNumber into;  // the controlled sector whose turn found it; inside: itself
  bool spaceLane;     // on a major space lane: the flood ends with it
};

// Starts the flood from inside, whatever its role, with the queue as sized.
void StartFlood(SearchNotes& notes, ControlFlood& flood, SectorNumber inside);

// Takes the next sector waiting into the controlled area, queueing the Open
// sectors that warp into it (a pair a full queue refuses is told to notes), and
// sets cell; copies of sectors already taken in are passed over. Returns
// false, with nothing taken, once the queue has run empty.
bool FloodTurn(SearchNotes& notes, const Universe& universe, ControlTable& control,
               ControlFlood& flood, ControlledCell& cell);

// The whole flood of one border and inside sector, run to its end.
struct ControlledArea {
  int count;
  std::vector<ControlledCell> cells;  // in the order they were taken in
  SectorNumber spaceLane;             // the space-lane sector that ended the flood, or 0
  int unexploredCount;
  std::vector<SectorNumber> unexplored;  // as UnexploredBorder lists them
};

// The Unexplored sectors that warps of Controlled sectors lead to, once per
// such warp, in ascending order of the controlled sector and then by warp
// slot, into sectors (made as long as that); returns how many there are.
int UnexploredBorder(const Universe& universe, const ControlTable& control,
                     std::vector<SectorNumber>& sectors);

// Runs the flood from inside against the roles in control (set by
// ResetControl and the border) until the queue runs empty or a space-lane
// sector is taken in, with no pauses, and fills area; the pairs a full queue
// refuses are told to notes. The queue is the menu program's in its
// universe and has no limit in a larger one.
void FloodToTheEnd(SearchNotes& notes, const Universe& universe, ControlTable& control,
                   SectorNumber inside, ControlledArea& area);

// Writes every Unexplored sector that a warp of a Controlled sector leads
// to, once per such warp, under a warning line; nothing when there is none.
void WarnUnexploredBorder(Console& console, const Universe& universe, const ControlTable& control);

// Runs menu item C: asks for the border and the inside sector, lists the
// controlled sectors and repeats while "Again? " is answered yes; the
// answer 0 for the inside sector ends the whole program.
void ControlledSectorStatus(Console& console, const Universe& universe);

}  // namespace halcyra
