/*
 * Compares two universes sector by sector and collects the differences as SectorChange records.
 * DiffUniverses puts the Star Dock first, then for each sector from 1 up looks at exploring,
 * warps, port class, port figures, marks and notes in that order, using record indexes built once
 * beforehand to find a sector's port and note. Warps are compared as sets of distinct valid ends,
 * so their order in the slots makes no difference.
 */
#include "team/universe_diff.h"

#include <algorithm>
#include <string_view>

#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// The distinct warps of sector in the order listed; slots holding 0 left out.
struct Warps {
  int count = 0;
  SectorNumber sectors[MaxWarps];

  bool Has(SectorNumber to) const {
    return std::find(sectors, sectors + count, to) != sectors + count;
  }
};

Warps WarpsOf(const Universe& universe, int sector) {
  Warps warps;
  const SectorRecord& record = universe.sectors[sector];
  for (int j = 1; j <= record.warpCount; ++j) {
    const SectorNumber to = record.warps[j];
    // Ends outside the universe and repeats are dropped: slots 9, 0, 9, 1 give 9, 1.
    if (to >= 1 && to <= universe.sectorCount && !warps.Has(to)) warps.sectors[warps.count++] = to;
  }
  return warps;
}

bool HasDistinctWarp(const Universe& universe, int from, int to) {
  return WarpsOf(universe, from).Has(to);
}

// Adds the warps that one side has and the other lacks, as kind. A warp back
// that changed the same way is listed once, at the lower sector.
void DiffWarps(const Universe& having, const Universe& lacking, int s, ChangeKind kind,
               std::vector<SectorChange>& changes) {
  // DiffUniverses calls this twice with the two universes swapped, once for the added warps and
  // once for the removed ones.
  const Warps has = WarpsOf(having, s);
  const Warps lacks = WarpsOf(lacking, s);
  SectorNumber ends[MaxWarps];
  int count = 0;
  // Kept ascending as they are found (at most six).
  for (int j = 0; j < has.count; ++j) {
    if (lacks.Has(has.sectors[j])) continue;
    int k = count++;
    // Shifts larger ends up to make room: with 5 and 9 kept, 7 moves 9 over and lands between
    // them.
    for (; k > 0 && ends[k - 1] > has.sectors[j]; --k) ends[k] = ends[k - 1];
    ends[k] = has.sectors[j];
  }
  for (int j = 0; j < count; ++j) {
    const SectorNumber to = ends[j];
    // The warp back counts when it too is in having and not in lacking. If it stood in both,
    // bothWays stays false and this warp is listed at s even when to is the lower sector.
    const bool back = HasDistinctWarp(having, to, s) && !HasDistinctWarp(lacking, to, s);
    if (back && to < s) continue;  // listed at sector `to`
    SectorChange change{kind, s};
    change.to = to;
    // A warp from a sector to itself is its own way back, so it is not marked as both ways.
    change.bothWays = back && to != s;
    changes.push_back(change);
  }
}

void DiffPorts(const PortRecord* before, const PortRecord* after, int s,
               std::vector<SectorChange>& changes) {
  if (before == nullptr && after == nullptr) return;
  if (before == nullptr || after == nullptr) {
    changes.push_back({before == nullptr ? ChangeKind::PortAdded : ChangeKind::PortRemoved, s});
    return;
  }
  for (int good = 0; good < 3; ++good) {
    // The rows follow the order of PortFigureKind, since the row number is cast to it below.
    const int pairs[3][2] = {{before->amounts[good], after->amounts[good]},
                             {before->percents[good], after->percents[good]},
                             {before->secondAmounts[good], after->secondAmounts[good]}};
    for (int figure = 0; figure < 3; ++figure) {
      if (pairs[figure][0] == pairs[figure][1]) continue;
      SectorChange change{ChangeKind::PortFigure, s};
      change.good = good;
      change.figure = static_cast<PortFigureKind>(figure);
      change.before = pairs[figure][0];
      change.after = pairs[figure][1];
      changes.push_back(change);
    }
  }
}

// The port class code of a sector record (NoPort or 0..8).
int ClassCode(const SectorRecord& record) {
  return record.portClass;
}

// Call it for a sector that has a note; the view points into universe and copies nothing.
std::string_view NoteText(const Universe& universe, const RecordIndex& index, int s) {
  const NoteRecord& note = universe.notes[index.note[s]];
  return {note.text, note.length};
}

}  // namespace

std::vector<SectorChange> DiffUniverses(const Universe& before, const Universe& after) {
  std::vector<SectorChange> changes;
  if (before.spaceDock != after.spaceDock) {
    SectorChange change{ChangeKind::StarDockMoved, 0};
    change.before = before.spaceDock;
    change.after = after.spaceDock;
    changes.push_back(change);
  }
  RecordIndex was;
  RecordIndex is;
  IndexRecords(before, was);
  IndexRecords(after, is);
  const int n = std::min(before.sectorCount, after.sectorCount);
  for (int s = 1; s <= n; ++s) {
    const SectorRecord& old = before.sectors[s];
    const SectorRecord& now = after.sectors[s];
    if (old.warpCount == 0 && now.warpCount != 0) changes.push_back({ChangeKind::Explored, s});
    if (old.warpCount != 0 && now.warpCount == 0) {
      changes.push_back({ChangeKind::NoLongerExplored, s});
    }
    DiffWarps(after, before, s, ChangeKind::WarpAdded, changes);
    DiffWarps(before, after, s, ChangeKind::WarpRemoved, changes);
    if (old.portClass != now.portClass) {
      SectorChange change{ChangeKind::PortClass, s};
      change.before = ClassCode(old);
      change.after = ClassCode(now);
      changes.push_back(change);
    }
    DiffPorts(PortOf(before, was, s), PortOf(after, is, s), s, changes);
    if ((old.flags & ComparedFlags) != (now.flags & ComparedFlags)) {
      SectorChange change{ChangeKind::Marks, s};
      // The mask also drops the sign extension of the 16-bit flags, so the values reported lie in
      // 0..65535.
      change.before = old.flags & ComparedFlags;
      change.after = now.flags & ComparedFlags;
      changes.push_back(change);
    }
    const bool hadNote = was.note[s] != 0;
    const bool hasNote = is.note[s] != 0;
    if (!hadNote && hasNote) changes.push_back({ChangeKind::NoteAdded, s});
    if (hadNote && !hasNote) changes.push_back({ChangeKind::NoteRemoved, s});
    // Both notes must exist before their texts are compared, because index 0 means no note.
    if (hadNote && hasNote && NoteText(before, was, s) != NoteText(after, is, s)) {
      changes.push_back({ChangeKind::NoteChanged, s});
    }
  }
  return changes;
}

}  // namespace halcyra
