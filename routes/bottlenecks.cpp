/*
 * Follows each dead end outward to the sector where its bottle opens. ComputeBottles takes the
 * dead ends in ascending order; BottleLength walks the first corridor, then moves on through
 * NextBottleSector while exactly one way is open. Each way is put to the recursive ClosedBranch
 * with the length reached so far as its limit, so the further out the walk is, the deeper a side
 * pocket may be and still count as closed. One BranchMemo serves a whole run and must be cleared
 * before the first test on a universe.
 */
#include "routes/bottlenecks.h"

#include <climits>

#include "console/console.h"
#include "routes/length_distribution.h"

namespace halcyra {

namespace {

// Slots count from 1, so slot 1 of sector 2 is entry 2 * MaxWarps and its last possible slot is
// entry 3 * MaxWarps - 1, just before sector 3. Sector 0 has entries too.
int MemoEntry(SectorNumber origin, int slot) {
  return origin * MaxWarps + slot - 1;
}

// The branch test, entered through slot `slot` of origin (0: a move that is
// no warp of origin, which is not remembered).
bool ClosedBranch(const Universe& universe, SectorNumber sector, SectorNumber origin, int slot,
                  int limit, int depth, BranchMemo& memo) {
  const int spare = limit - depth;
  // A corridor never shortens the length, so it ends deeper than the limit.
  if (spare < 0) return false;
  const int entry = slot > 0 ? MemoEntry(origin, slot) : -1;
  if (entry >= 0) {
    // Answers carry over between depths: a branch found closed at limit 5 and depth 2 has spare 3,
    // so a later test at limit 7 and depth 1, spare 6, needs no walk. Only a spare between the two
    // bounds does.
    if (spare <= memo.openUpTo[entry]) return false;
    if (spare >= memo.closedFrom[entry]) return true;
  }

  SectorNumber current = sector;
  SectorNumber previous = origin;
  int length = depth;
  WalkCorridor(universe, current, previous, length);
  bool closed;
  const SectorRecord& reached = universe.sectors[current];
  // The warp count is tested besides the length because a large limit can exceed the extra length:
  // at limit 1000 an unexplored first sector gives 1 + 8 = 9, yet the branch is open.
  if (length > limit || reached.warpCount == 0) {
    closed = false;
  } else if (IsDeadEnd(universe, current) || !HasWarp(universe, current, previous)) {
    // After a one-way step WalkCorridor leaves current equal to previous, so HasWarp then asks
    // whether the sector warps to itself; if it does not, the branch is closed.
    closed = true;
  } else {
    closed = true;
    // A junction whose warps all lead back to previous stays closed, and the first open way ends
    // the loop. Each level adds at least one to the length, so cycles end once it passes the
    // limit.
    for (int i = 1; i <= reached.warpCount && closed; ++i) {
      const SectorNumber w = reached.warps[i];
      if (w != previous) closed = ClosedBranch(universe, w, current, i, limit, length + 1, memo);
    }
  }

  if (entry >= 0) {
    if (closed) {
      if (spare < memo.closedFrom[entry]) memo.closedFrom[entry] = spare;
    } else if (spare > memo.openUpTo[entry]) {
      memo.openUpTo[entry] = spare;
    }
  }
  return closed;
}

}  // namespace

void ClearBranchMemo(BranchMemo& memo, int sectorCount) {
  // Every negative spare depth is open; no spare depth is known closed.
  const auto entries = static_cast<std::size_t>(sectorCount + 1) * MaxWarps;
  memo.openUpTo.assign(entries, -1);
  memo.closedFrom.assign(entries, INT_MAX);
}

void WalkCorridor(const Universe& universe, SectorNumber& current, SectorNumber& previous,
                  int& length) {
  const int lengthAtEntry = length;
  if (universe.sectors[current].warpCount == 0) {
    length += UnexploredExtraLength;
    return;
  }
  if (!HasWarp(universe, current, previous)) {
    current = previous;
    return;
  }
  // Each move is a bijection on the arrivals at two-warp sectors, so a walk
  // that goes round for ever comes back to its first arrival.
  const SectorNumber startCurrent = current;
  const SectorNumber startPrevious = previous;
  while (universe.sectors[current].warpCount == 2) {
    const SectorRecord& sector = universe.sectors[current];
    // When both slots lead to previous, next is previous and the walk turns back.
    const SectorNumber next = sector.warps[1] == previous ? sector.warps[2] : sector.warps[1];
    previous = current;
    current = next;
    ++length;
    if (universe.sectors[current].warpCount == 0) {
      length += UnexploredExtraLength;
      return;
    }
    // The moves so far are taken off the length but not off the position: the walk stays at the
    // last sector before the one-way step, with current and previous equal.
    if (!HasWarp(universe, current, previous)) {
      length = lengthAtEntry;
      current = previous;
      return;
    }
    if (current == startCurrent && previous == startPrevious) {
      length = EndlessCorridorLength;
      return;
    }
  }
}

SectorNumber NextBottleSector(const Universe& universe, SectorNumber sector, SectorNumber previous,
                              int limit, BranchMemo& memo) {
  const SectorRecord& record = universe.sectors[sector];
  int openWays = 0;
  SectorNumber openWay = sector;
  // Every slot is tested: the open ways have to be counted.
  for (int j = 1; j <= record.warpCount; ++j) {
    const SectorNumber f = record.warps[j];
    // Slots are counted, not sectors, so two slots to the same open sector make two open ways.
    if (f != previous && !ClosedBranch(universe, f, sector, j, limit, 1, memo)) {
      ++openWays;
      openWay = f;
    }
  }
  return openWays == 1 ? openWay : sector;
}

int BottleLength(const Universe& universe, SectorNumber deadEnd, SectorNumber& end,
                 BranchMemo& memo) {
  SectorNumber previous = deadEnd;
  SectorNumber current = universe.sectors[deadEnd].warps[1];
  int length = 0;
  // From a dead end the corridor always ends: it can only circle back to
  // the dead end, where the walk stops.
  WalkCorridor(universe, current, previous, length);
  end = current;
  SectorNumber here;
  // The length is raised before it serves as the limit, and the bound is tested after the step. A
  // corridor of 19 moves therefore still gets one step, at limit 20.
  do {
    here = end;
    ++length;
    end = NextBottleSector(universe, end, previous, length, memo);
    previous = here;
  } while (end != here && length < BottleWalkLimit);
  return length;
}

void ComputeBottles(const Universe& universe, long long minimumDepth, BottleFigures& figures) {
  figures.listedCount = 0;
  // Room for one bottle per sector; only the first listedCount entries belong to this run.
  figures.listed.resize(static_cast<std::size_t>(universe.sectorCount));
  for (int& counter : figures.counters) counter = 0;
  figures.longest = 1;
  BranchMemo memo;
  ClearBranchMemo(memo, universe.sectorCount);
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    const SectorNumber deadEnd = static_cast<SectorNumber>(s);
    SectorNumber end = 0;
    const int length = BottleLength(universe, deadEnd, end, memo);
    if (length >= minimumDepth) figures.listed[figures.listedCount++] = {deadEnd, end, length};
    if (length > figures.longest) figures.longest = length;
    // A length of 9 is counted under 8. counters[0] stays 0, since no bottle is shorter than 1.
    ++figures.counters[length < BottleLengthBuckets ? length : BottleLengthBuckets];
  }
}

void BottleneckAnalysis(Console& console, const Universe& universe) {
  Write(console, "Minimum Depth to display(1-8)? ");
  // The answer is not held to the range in the question: 10 lists just the bottles of 10 or more,
  // 0 lists every one.
  const long long minimumDepth = ReadNumberAnswer(console);
  BottleFigures figures;
  ComputeBottles(universe, minimumDepth, figures);
  for (int k = 0; k < figures.listedCount; ++k) {
    const Bottle& bottle = figures.listed[k];
    WriteNumber(console, bottle.deadEnd);
    Write(console, " TO ");
    WriteNumber(console, bottle.end);
    Write(console, " is ");
    WriteNumber(console, bottle.length);
    WriteLine(console, " spaces in length");
  }
  WriteLineEnd(console);
  WriteLine(console, "Distributions of Bottle lengths:");
  WriteLengthDistribution(console, figures.counters, BottleLengthBuckets);
  Write(console, "Maximum length of any Bottle is ");
  WriteNumber(console, figures.longest);
  WriteLineEnd(console);
  WriteLineEnd(console);
}

}  // namespace halcyra
