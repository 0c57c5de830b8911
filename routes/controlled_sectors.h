// Menu item C: the sectors that lie inside a border held by force, found by
// flooding against the warps from one sector inside it.
#pragma once

#include <cstdint>

#include "routes/sector_queue.h"
#include "universe/universe.h"

namespace halcyra {

struct Console;

// The role of a sector during one round of the question.
enum class SectorControl : std::uint8_t {
  Open = 0,        // explored, not (yet) taken into the controlled area
  Border = 1,      // named by the user as a border sector
  Unexplored = 2,  // no known warps
  Controlled = 3,  // taken into the controlled area
};

// One role per sector, indexed 1..MaxSector; entry 0 (no sector) is Open.
struct ControlTable {
  SectorControl roles[MaxSector + 1];
};

// Sets every sector Unexplored when it has no warps, Open otherwise.
void ResetControl(const Universe& universe, ControlTable& control);

// Pushes (i, sector) for every Open sector i with a warp into sector, in
// ascending order of i and once per i, as a scan of sectors 1..MaxSector
// with HasWarp would; a full queue refuses a pair with "queue full!".
void QueueIncomingOpen(Console& console, const Universe& universe, const ControlTable& control,
                       SectorNumber sector, SectorQueue& queue);

// Writes every Unexplored sector that a warp of a Controlled sector leads
// to, once per such warp, under a warning line; nothing when there is none.
void WarnUnexploredBorder(Console& console, const Universe& universe, const ControlTable& control);

// Runs menu item C: asks for the border and the inside sector, lists the
// controlled sectors and repeats while "Again? " is answered yes; the
// answer 0 for the inside sector ends the whole program.
void ControlledSectorStatus(Console& console, const Universe& universe);

}  // namespace halcyra
