#include "maps/map_findings.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "routes/bottlenecks.h"
#include "routes/distances.h"
#include "routes/search_notes.h"
#include "traffic/traffic_model.h"
#include "universe/tunnel_walk.h"

namespace halcyra {

namespace {

int SlotOf(const SectorRecord& record, SectorNumber to) {
  for (int j = 1; j <= record.warpCount; ++j) {
    if (record.warps[j] == to) return j;
  }
  return 0;
}

void FindDeadEnds(const Universe& universe, MapFindings& findings) {
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe.sectors[s].warpCount != 1) continue;
    const auto deadEnd = static_cast<SectorNumber>(s);
    SectorNumber previous = 0;
    findings.tunnelLength[s] = WalkTunnel(universe, deadEnd, [&](SectorNumber sector) {
      if (sector != deadEnd) findings.inTunnel[sector] = true;
      if (CountIncomingWarps(universe, sector) != universe.sectors[sector].warpCount) {
        findings.backDoor[sector] = true;
      }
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
  ClearBranchMemo(*memo);
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe.sectors[s].warpCount != 1) continue;
    SectorNumber end = 0;
    const std::int16_t length = BottleLength(universe, static_cast<SectorNumber>(s), end, *memo);
    if (end == s || end < 1 || end > MaxSector) continue;
    findings.bottleLength[end] = std::max(findings.bottleLength[end], length);
  }
}

void FindTraffic(const Universe& universe, MapFindings& findings) {
  auto model = std::make_unique<TrafficModel>();
  CountedSearchNotes notes;
  ComputeTraffic(notes, universe, TrafficWeights::PortHeavy, *model);

  // The busiest tenth of the explored sectors (at least one) with a total
  // above 0 are shaded, in TrafficShades groups of as many sectors each,
  // the busiest group darkest; equal totals share a shade.
  int explored = 0;
  double totals[MaxSector];
  int busy = 0;
  for (int s = 1; s <= MaxSector; ++s) {
    findings.traffic[s] = model->traffic[s];
    if (universe.sectors[s].warpCount == 0) continue;
    ++explored;
    if (model->traffic[s] > 0) totals[busy++] = model->traffic[s];
  }
  if (busy == 0) return;
  const int shaded = std::min(busy, std::max(1, (explored + 9) / 10));
  std::sort(totals, totals + busy, std::greater<>());
  for (int shade = 1; shade <= TrafficShades; ++shade) {
    // The last of the first (TrafficShades - shade + 1) groups.
    const int last = (shaded * (TrafficShades - shade + 1) + TrafficShades - 1) / TrafficShades;
    findings.shadeFrom[shade] = totals[last - 1];
  }
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe.sectors[s].warpCount == 0 || findings.traffic[s] < findings.shadeFrom[1]) continue;
    int shade = TrafficShades;
    while (findings.traffic[s] < findings.shadeFrom[shade]) --shade;
    findings.trafficShade[s] = static_cast<std::uint8_t>(shade);
  }
}

}  // namespace

void FindMapMarks(const Universe& universe, const MapMarks& marks, MapFindings& findings) {
  findings = MapFindings{};
  if (marks.deadEnds) FindDeadEnds(universe, findings);
  if (marks.bottlenecks) FindBottles(universe, findings);
  if (marks.traffic) FindTraffic(universe, findings);
}

}  // namespace halcyra
