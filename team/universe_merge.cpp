/*
 * Joins several universes into one, sector by sector, with a later input as a rule winning over an
 * earlier one. A sector's line, its port and its note are each chosen on their own, so they can
 * come from different inputs. Inputs whose warps or Star Dock differ from the winner's are
 * recorded as conflicts, and the figures also count the sectors each input gave and won. All
 * inputs must have the sector count of the first.
 */
#include "team/universe_merge.h"

#include <algorithm>

#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// The distinct warps of sector, ascending, in a fixed array.
struct WarpSet {
  int count = 0;
  SectorNumber sectors[MaxWarps];
};

WarpSet WarpSetOf(const Universe& universe, int sector) {
  WarpSet set;
  const SectorRecord& record = universe.sectors[sector];
  for (int j = 1; j <= record.warpCount; ++j) {
    const SectorNumber to = record.warps[j];
    if (to < 1 || to > universe.sectorCount) continue;
    if (std::find(set.sectors, set.sectors + set.count, to) != set.sectors + set.count) continue;
    set.sectors[set.count++] = to;
  }
  // At most six: an insertion sort (std::sort draws a false array-bounds
  // warning from GCC 12 on so small an array).
  for (int i = 1; i < set.count; ++i) {
    for (int k = i; k > 0 && set.sectors[k - 1] > set.sectors[k]; --k) {
      std::swap(set.sectors[k - 1], set.sectors[k]);
    }
  }
  return set;
}

bool IsExplored(const Universe& universe, int sector) {
  return universe.sectors[sector].warpCount != 0;
}

// The input whose line sector takes, or -1 when none has one.
int LineSource(std::span<const Universe* const> inputs, int sector) {
  // Explored lines go first whatever their place: if input 0 has warps and input 1 has just a
  // mark, input 0 is chosen. The second loop serves sectors that no input explored.
  for (int i = static_cast<int>(inputs.size()) - 1; i >= 0; --i) {
    if (IsExplored(*inputs[i], sector)) return i;
  }
  for (int i = static_cast<int>(inputs.size()) - 1; i >= 0; --i) {
    if (HasSectorLine(*inputs[i], sector)) return i;
  }
  return -1;
}

void MergeWarpConflicts(std::span<const Universe* const> inputs, int sector, int winner,
                        MergeFigures& figures) {
  MergeConflict conflict{MergeConflictKind::Warps, sector, winner, {}};
  for (int i = 0; i < static_cast<int>(inputs.size()); ++i) {
    // An input that has not explored the sector has no warps to disagree with, so it is no loser.
    if (i == winner || !IsExplored(*inputs[i], sector)) continue;
    if (!SameWarps(*inputs[i], *inputs[winner], sector)) conflict.losers.push_back(i);
  }
  if (!conflict.losers.empty()) figures.conflicts.push_back(std::move(conflict));
}

void MergeStarDock(std::span<const Universe* const> inputs, Universe& result,
                   MergeFigures& figures) {
  int winner = -1;
  for (int i = static_cast<int>(inputs.size()) - 1; i >= 0 && winner < 0; --i) {
    if (inputs[i]->spaceDock != 0) winner = i;
  }
  if (winner < 0) return;
  result.spaceDock = inputs[winner]->spaceDock;
  MergeConflict conflict{MergeConflictKind::StarDock, 0, winner, {}};
  for (int i = 0; i < static_cast<int>(inputs.size()); ++i) {
    const SectorNumber dock = inputs[i]->spaceDock;
    if (dock != 0 && dock != result.spaceDock) conflict.losers.push_back(i);
  }
  if (!conflict.losers.empty()) figures.conflicts.push_back(std::move(conflict));
}

}  // namespace

bool HasSectorLine(const Universe& universe, int sector) {
  const SectorRecord& record = universe.sectors[sector];
  // An empty sector 0 has class 0 where the others have NoPort, so the class that counts as
  // cleared depends on the sector.
  const int clearedClass = sector == 0 ? 0 : NoPort;
  return record.warpCount != 0 || record.portClass != clearedClass || record.flags != 0;
}

// Order, repeats and slots holding 0 do not count: warps 5, 9 and 9, 5, 5 are the same.
bool SameWarps(const Universe& a, const Universe& b, int sector) {
  const WarpSet first = WarpSetOf(a, sector);
  const WarpSet second = WarpSetOf(b, sector);
  return first.count == second.count &&
         std::equal(first.sectors, first.sectors + first.count, second.sectors);
}

void MergeUniverses(std::span<const Universe* const> inputs, Universe& result,
                    MergeFigures& figures) {
  const int n = inputs.empty() ? MaxSector : inputs.front()->sectorCount;
  // The result is reset before the inputs are read, so it must not be one of them.
  SizeUniverse(result, n);
  result.noteCount = 0;
  result.portCount = 0;
  // Record 0 is a placeholder that the counts leave out, because an index of 0 means that a sector
  // has no record.
  result.notes.assign(1, NoteRecord{});
  result.ports.assign(1, PortRecord{});
  figures = MergeFigures{};
  figures.sectorsGiven.assign(inputs.size(), 0);
  figures.sectorsWon.assign(inputs.size(), 0);

  std::vector<RecordIndex> indexes(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) IndexRecords(*inputs[i], indexes[i]);

  for (int s = 0; s <= n; ++s) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (HasSectorLine(*inputs[i], s)) ++figures.sectorsGiven[i];
    }
    const int source = LineSource(inputs, s);
    if (source >= 0) {
      result.sectors[s] = inputs[source]->sectors[s];
      ++figures.sectorsWon[source];
      // A source without warps means that no input explored the sector, so no warps can conflict.
      if (IsExplored(*inputs[source], s)) MergeWarpConflicts(inputs, s, source, figures);
    }
    for (int i = static_cast<int>(inputs.size()) - 1; i >= 0; --i) {
      if (indexes[i].port[s] == 0) continue;
      result.ports.push_back(inputs[i]->ports[indexes[i].port[s]]);
      ++result.portCount;
      break;
    }
    for (int i = static_cast<int>(inputs.size()) - 1; i >= 0; --i) {
      if (indexes[i].note[s] == 0) continue;
      result.notes.push_back(inputs[i]->notes[indexes[i].note[s]]);
      ++result.noteCount;
      // The note's mark, as the menu sets it when a note is made; sector 0
      // is no sector a player marks.
      if (s != 0) result.sectors[s].flags |= FlagNote;
      break;
    }
  }
  MergeStarDock(inputs, result, figures);
  // Runs once every sector's line is in place.
  IndexWarps(result);

  // Counted on the finished result, since a note's mark can give a line to a sector that had none
  // in any input.
  for (int s = 0; s <= n; ++s) {
    if (!HasSectorLine(result, s)) continue;
    ++figures.sectors;
    if (IsExplored(result, s)) ++figures.explored;
  }
  figures.ports = result.portCount;
  figures.notes = result.noteCount;
}

}  // namespace halcyra
