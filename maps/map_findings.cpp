/*
 * Runs the analyses a map can mark and turns their results into tables indexed by sector.
 * FindMapMarks clears and sizes the tables, then runs the analysis for each mark asked for; the
 * helpers write by sector number and rely on that sizing. Dead ends and bottles each loop over the
 * dead ends, while traffic ranks the explored sectors by total and sets the thresholds before it
 * gives out shades.
 */
#include "maps/map_findings.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

#include "routes/bottlenecks.h"
#include "routes/bubbles.h"
#include "routes/dead_ends.h"
#include "routes/distances.h"
#include "routes/search_notes.h"
#include "traffic/traffic_model.h"
#include "universe/tunnel_walk.h"

namespace halcyra {

namespace {

// Slots count from 1, which leaves 0 free to mean that no warp leads to the sector.
int SlotOf(const SectorRecord& record, SectorNumber to) {
  for (int j = 1; j <= record.warpCount; ++j) {
    if (record.warps[j] == to) return j;
  }
  return 0;
}

void FindDeadEnds(const Universe& universe, MapFindings& findings) {
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    const auto deadEnd = static_cast<SectorNumber>(s);
    // Sector numbers start at 1, so 0 marks the first visit, which has no step behind it. A walk
    // 10, 11, 12 marks the warps 10 -> 11 and 11 -> 12.
    SectorNumber previous = 0;
    findings.tunnelLength[s] = WalkTunnel(universe, deadEnd, [&](SectorNumber sector) {
      if (sector != deadEnd) findings.inTunnel[sector] = true;
      if (IsBackDoor(universe, sector)) findings.backDoor[sector] = true;
      // Each sector the walk visits was reached by a warp of the one before.
      if (previous != 0) {
        const int slot = SlotOf(universe.sectors[previous], sector);
        if (slot > 0) findings.tunnelWarp[previous][slot] = true;
      }
      previous = sector;
    });
  }
}

void FindBottles(const Universe& universe, MapFindings& findings) {
  auto memo = std::make_unique<BranchMemo>();
  ClearBranchMemo(*memo, universe.sectorCount);
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    SectorNumber end = 0;
    const int length = BottleLength(universe, static_cast<SectorNumber>(s), end, *memo);
    // end indexes the tables, so a call that leaves it at 0 is dropped here.
    if (end < 1 || end > universe.sectorCount) continue;
    // The shortest length starts at 0, which a plain minimum would keep, so the first bottle is
    // told by the count, still 0 until the increment below. Lengths 1, 2, 1 give count 3, shortest
    // 1, longest 2.
    if (findings.bottleCount[end] == 0 || length < findings.bottleShortest[end]) {
      findings.bottleShortest[end] = length;
    }
    findings.bottleLongest[end] = std::max(findings.bottleLongest[end], length);
    ++findings.bottleCount[end];
  }
}

void FindTraffic(const Universe& universe, MapFindings& findings) {
  auto model = std::make_unique<TrafficModel>();
  CountedSearchNotes notes;
  if (universe.rules.boundedQueue) {
    ComputeTraffic(notes, universe, TrafficWeights::PortHeavy, *model);
  } else {
    // Exact, and on every core the machine has: the same totals.
    SetWeights(universe, TrafficWeights::PortHeavy, *model);
    ClearTraffic(*model);
    // hardware_concurrency may return 0 when it cannot tell, hence at least one thread.
    AccumulateTrafficInThreads(universe, *model,
                               static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
  }

  // The busiest tenth of the explored sectors (at least one) with a total
  // above 0 are shaded, in TrafficShades groups of as many sectors each,
  // the busiest group darkest; equal totals share a shade.
  int explored = 0;
  std::vector<double> totals(static_cast<std::size_t>(universe.sectorCount));
  int busy = 0;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    findings.traffic[s] = model->traffic[s];
    if (universe.sectors[s].warpCount == 0) continue;
    ++explored;
    if (model->traffic[s] > 0) totals[busy++] = model->traffic[s];
  }
  // With no busy sector, shaded would be 0 and totals[last - 1] would read before the first entry.
  if (busy == 0) return;
  // A tenth rounds up: 11 explored sectors shade 2.
  const int shaded = std::min(busy, std::max(1, (explored + 9) / 10));
  findings.tenth = shaded;
  std::sort(totals.begin(), totals.begin() + busy, std::greater<>());
  // Group ends round up: 10 shaded sectors end at 3, 5, 8 and 10 from the darkest shade down. With
  // one shaded sector all thresholds are equal and it takes the darkest.
  for (int shade = 1; shade <= TrafficShades; ++shade) {
    // The last of the first (TrafficShades - shade + 1) groups.
    const int last = (shaded * (TrafficShades - shade + 1) + TrafficShades - 1) / TrafficShades;
    findings.shadeFrom[shade] = totals[last - 1];
  }
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (universe.sectors[s].warpCount == 0 || findings.traffic[s] < findings.shadeFrom[1]) continue;
    // Tried from the darkest down; the loop stops at shade 1 at the latest, since smaller totals
    // were skipped above.
    int shade = TrafficShades;
    while (findings.traffic[s] < findings.shadeFrom[shade]) --shade;
    findings.trafficShade[s] = static_cast<std::uint8_t>(shade);
    ++findings.shadedCount;
  }
}

}  // namespace

void FindMapMarks(const Universe& universe, const MapMarks& marks, MapFindings& findings) {
  findings = MapFindings{};
  const auto entries = static_cast<std::size_t>(universe.sectorCount) + 1;
  findings.tunnelLength.assign(entries, 0);
  findings.inTunnel.assign(entries, 0);
  findings.backDoor.assign(entries, 0);
  findings.tunnelWarp.assign(entries, {});
  findings.bottleCount.assign(entries, 0);
  findings.bottleShortest.assign(entries, 0);
  findings.bottleLongest.assign(entries, 0);
  findings.traffic.assign(entries, 0);
  findings.trafficShade.assign(entries, 0);
  if (marks.deadEnds) FindDeadEnds(universe, findings);
  if (marks.bottlenecks) FindBottles(universe, findings);
  if (marks.traffic) FindTraffic(universe, findings);
  if (marks.bubbles) {
    // Sized only here, so readers must test marks.bubbles before they index it.
    findings.bubble.assign(entries, 0);
    for (const Bubble& bubble : FindBubbles(universe).bubbles) {
      findings.bubble[bubble.gate] = BubbleGate;
      for (const int s : bubble.sectors) findings.bubble[s] = BubbleSector;
    }
  }
}

}  // namespace halcyra
