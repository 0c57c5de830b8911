/*
 * Clamps the sizes asked for, lets FindBubbles pick the bubbles, then has FactsOf describe their
 * sectors from the universe's warps, ports and notes. The outer vector of figures.sectors runs
 * parallel to figures.found.bubbles, so one index serves both.
 */
#include "chart/figures/bubbles_figures.h"

#include <algorithm>
#include <string_view>

#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

constexpr long long SizeLimit = 1000000;

BubbleSectorFacts FactsOf(const Universe& universe, int x, int gate) {
  BubbleSectorFacts facts;
  facts.sector = x;
  const SectorRecord& record = universe.sectors[x];
  for (int j = 1; j <= record.warpCount; ++j) {
    const int y = record.warps[j];
    if (y < 1 || y > universe.sectorCount) continue;
    // Looks back over slots 1 to j - 1: warps 5, 8, 5 give 5 once, at its first place.
    if (std::find(record.warps + 1, record.warps + j, record.warps[j]) != record.warps + j) {
      continue;
    }
    BubbleWarpKind kind = BubbleWarpKind::Link;
    // The order matters: the gate stays Gate even when unexplored or one way, and a sector without
    // warps must be caught before HasWarp fails and makes it OneWayOut.
    if (y == gate) {
      kind = BubbleWarpKind::Gate;
    } else if (universe.sectors[y].warpCount == 0) {
      kind = BubbleWarpKind::Unexplored;
    } else if (!HasWarp(universe, static_cast<SectorNumber>(y), x)) {
      kind = BubbleWarpKind::OneWayOut;
    }
    facts.warps.push_back({y, kind});
  }
  const IncomingWarps& incoming = universe.incoming;
  for (int k = incoming.start[x]; k < incoming.start[x + 1]; ++k) {
    const int from = incoming.from[k];
    // Comparing neighbours drops repeats only while equal sources stand side by side; the first
    // test keeps k - 1 within x's own range.
    if (k > incoming.start[x] && incoming.from[k - 1] == from) continue;
    if (HasWarp(universe, static_cast<SectorNumber>(x), from)) continue;
    facts.oneWayIn.push_back(from);
  }
  facts.portClass = record.portClass;
  std::string_view note;
  if (NoteOf(universe, x, note)) facts.note = std::string(note);
  return facts;
}

}  // namespace

BubblesFigures ComputeBubbles(const Universe& universe, long long minSize, long long maxSize,
                              bool nested) {
  BubblesFigures figures;
  figures.minSize = minSize;
  figures.maxSize = maxSize;
  figures.nested = nested;
  BubbleSelection selection;
  // Clamped before narrowing to int: 5000000000 becomes 1000000, while a maxSize of 0 stays 0.
  selection.minSize = static_cast<int>(std::min(minSize, SizeLimit));
  selection.maxSize = static_cast<int>(std::min(maxSize, SizeLimit));
  selection.nested = nested;
  figures.found = FindBubbles(universe, selection);
  figures.sectors.reserve(figures.found.bubbles.size());
  for (const Bubble& bubble : figures.found.bubbles) {
    std::vector<BubbleSectorFacts>& facts = figures.sectors.emplace_back();
    facts.reserve(bubble.sectors.size());
    for (const int x : bubble.sectors) facts.push_back(FactsOf(universe, x, bubble.gate));
  }
  return figures;
}

}  // namespace halcyra
