/*
 * Finds the sectors a player controls by flooding against the warps from one inside sector, so
 * that each sector taken in has a warp into one taken before it. The roles in the control table
 * steer the flood: it spreads through open sectors and stops at border and unexplored ones. A run
 * resets the table, marks the borders, starts the flood and takes one turn per sector; the search
 * for unexplored neighbours comes last, because it reads the controlled marks the flood leaves.
 * The console dialogue and the silent run to the end share these steps.
 */
#include "routes/controlled_sectors.h"

#include "console/console.h"
#include "console/questions.h"
#include "routes/search_notes.h"

namespace halcyra {

namespace {

// Runs after ResetControl, which would wipe the marks made here. Entering a sector twice changes
// nothing.
void AskBorder(Console& console, ControlTable& control) {
  for (;;) {
    const SectorNumber sector = AskSector(console, MaxSector);
    if (sector == 0) return;
    control.roles[sector] = SectorControl::Border;
  }
}

// The cell of one controlled sector: the sector in 9 columns, "->" and the
// controlled sector it leads into in 5, 16 characters with no line end.
void WriteControlledCell(Console& console, SectorNumber sector, SectorNumber into) {
  WriteNumber(console, sector, 9);
  Write(console, "->");
  WriteNumber(console, into, 5);
}

// Floods against the warps from inside, listing each sector as it is taken
// in, until the queue runs empty, a space lane is met or the user stops it.
// Returns the number of sectors taken in.
int ListControlledArea(Console& console, const Universe& universe, ControlTable& control,
                       SectorNumber inside) {
  ControlFlood flood;
  ConsoleSearchNotes notes(console);
  StartFlood(notes, flood, inside);
  WriteLine(console, "Controlled sectors:");
  ControlledCell cell;
  bool goOn = true;
  // A space lane ends the list but is already counted and marked, so the total includes it.
  while (goOn && FloodTurn(notes, universe, control, flood, cell)) {
    WriteControlledCell(console, cell.sector, cell.into);
    if (cell.spaceLane) {
      WriteLineEnd(console);
      Write(console, "error: sector ");
      WriteNumber(console, cell.sector);
      WriteLine(console, " is a major space lane and uncontrollable.");
      goOn = false;
    } else if (flood.count % 10 == 0) {
      goOn = !AskYesNo(console, "     Stop? ");
    }
  }
  return flood.count;
}

}  // namespace

// Leaves no border or controlled mark from an earlier run. Role 0 is Open so that a warp entry of
// 0 is not taken for an unexplored sector.
void ResetControl(const Universe& universe, ControlTable& control) {
  control.roles.resize(static_cast<std::size_t>(universe.sectorCount) + 1);
  control.roles[0] = SectorControl::Open;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    control.roles[s] =
        universe.sectors[s].warpCount == 0 ? SectorControl::Unexplored : SectorControl::Open;
  }
}

void QueueIncomingOpen(SearchNotes& notes, const Universe& universe, const ControlTable& control,
                       SectorNumber sector, SectorQueue& queue) {
  const IncomingWarps& incoming = universe.incoming;
  // No sector is 0, so the first entry is never taken for a repeat.
  SectorNumber previous = 0;
  for (int k = incoming.start[sector]; k < incoming.start[sector + 1]; ++k) {
    const SectorNumber from = incoming.from[k];
    // A sector with two warps into this one stands twice in a row.
    if (from == previous) continue;
    previous = from;
    if (control.roles[from] == SectorControl::Open) QueuePush(notes, queue, from, sector);
  }
}

// The inside sector leads into itself, so its cell reads 7->7 for sector 7. Its role is not looked
// at: even a border sector is taken in when the flood starts there.
void StartFlood(SearchNotes& notes, ControlFlood& flood, SectorNumber inside) {
  MakeQueueEmpty(flood.queue);
  QueuePush(notes, flood.queue, inside, inside);
  flood.count = 0;
}

// Takes in one sector per call and returns false once the queue is empty. With warps 1>2 and 2>3
// and a start at 3, the turns give 3->3, 2->3 and 1->2; with 2 as a border, only 3->3.
bool FloodTurn(SearchNotes& notes, const Universe& universe, ControlTable& control,
               ControlFlood& flood, ControlledCell& cell) {
  while (!QueueIsEmpty(flood.queue)) {
    SectorNumber sector = 0;
    SectorNumber into = 0;
    QueuePop(notes, flood.queue, sector, into);
    // A copy of a sector queued more than once, already handled.
    if (control.roles[sector] == SectorControl::Controlled) continue;
    QueueIncomingOpen(notes, universe, control, sector, flood.queue);
    // Sectors are marked when popped, not when queued, so one with warps into two controlled
    // sectors can be queued twice. The first copy popped decides the cell; the check above drops
    // the other, which keeps the count right.
    control.roles[sector] = SectorControl::Controlled;
    ++flood.count;
    cell = {sector, into, (universe.sectors[sector].flags & FlagSpaceLane) != 0};
    return true;
  }
  return false;
}

// Follows the warps outwards, unlike the flood. An unexplored sector is listed once for every warp
// leading to it from a controlled sector, so the count can exceed the number of different sectors.
int UnexploredBorder(const Universe& universe, const ControlTable& control,
                     std::vector<SectorNumber>& sectors) {
  sectors.clear();
  for (int i = 1; i <= universe.sectorCount; ++i) {
    if (control.roles[i] != SectorControl::Controlled) continue;
    const SectorRecord& record = universe.sectors[i];
    for (int j = 1; j <= record.warpCount; ++j) {
      const SectorNumber w = record.warps[j];
      if (control.roles[w] == SectorControl::Unexplored) sectors.push_back(w);
    }
  }
  return static_cast<int>(sectors.size());
}

void FloodToTheEnd(SearchNotes& notes, const Universe& universe, ControlTable& control,
                   SectorNumber inside, ControlledArea& area) {
  ControlFlood flood;
  SizeQueue(flood.queue, universe.rules, universe.sectorCount);
  StartFlood(notes, flood, inside);
  area.spaceLane = 0;
  area.cells.resize(static_cast<std::size_t>(universe.sectorCount));
  ControlledCell cell;
  while (FloodTurn(notes, universe, control, flood, cell)) {
    // The turn has already raised the count, so the first cell goes to index 0. No sector is taken
    // in twice, so the count stays within the cells; those past area.count mean nothing.
    area.cells[flood.count - 1] = cell;
    if (cell.spaceLane) {
      area.spaceLane = cell.sector;
      break;
    }
  }
  area.count = flood.count;
  area.unexploredCount = UnexploredBorder(universe, control, area.unexplored);
}

void WarnUnexploredBorder(Console& console, const Universe& universe, const ControlTable& control) {
  std::vector<SectorNumber> sectors;
  const int count = UnexploredBorder(universe, control, sectors);
  if (count == 0) return;
  WriteLine(console, "Warning: the following sectors are unexplored on the border");
  for (int k = 0; k < count; ++k) WriteNumber(console, sectors[k], 5);
  WriteLineEnd(console);
}

void ControlledSectorStatus(Console& console, const Universe& universe) {
  WriteLineEnd(console);
  WriteLineEnd(console);
  WriteLine(console, "Border sectors are your militarized zones that you are");
  WriteLine(console, "certain you control (by force).");
  ControlTable control;
  do {
    ResetControl(universe, control);
    WriteLineEnd(console);
    WriteLine(console, "Please enter border sectors.  Enter 0 to finish.");
    AskBorder(console, control);
    Write(console, "One sector that is inside your domain? ");
    const SectorNumber inside = AskSector(console, MaxSector);
    // Entering 0 here ends the whole program, not just this question.
    if (inside == 0) EndProgram();
    const int count = ListControlledArea(console, universe, control, inside);
    WriteLineEnd(console);
    Write(console, "Total of ");
    WriteNumber(console, count);
    WriteLine(console, " controlled sectors.");
    // After a flood stopped early, this covers only the sectors taken in so far.
    WarnUnexploredBorder(console, universe, control);
  } while (AskYesNo(console, "Again? "));
}

}  // namespace halcyra
