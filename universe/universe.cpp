/*
 * Sizes, empties, indexes and queries the tables of a universe. Notes and ports start at record 1,
 * which leaves 0 free as the "none" answer of FindNote and FindPort. Warps are stored with their
 * source sector; IndexWarps inverts them into universe.incoming, which CountIncomingWarps reads,
 * while HasWarp scans the sector's own slots. The index is a snapshot, so it has to be rebuilt
 * after warps change.
 */
#include "universe/universe.h"

#include <limits>

#include "universe/tunnel_walk.h"

namespace halcyra {

namespace {

// Records 1..limit made at once for a capped table; an uncapped one grows.
std::size_t FirstRecords(int limit) {
  // A cap of 40 gives 41 records, as record 0 is unused.
  return limit == std::numeric_limits<int>::max() ? 1 : static_cast<std::size_t>(limit) + 1;
}

}  // namespace

void SizeUniverse(Universe& universe, int sectorCount, const SearchRules& rules) {
  universe.sectorCount = sectorCount;
  universe.rules = rules;
  universe.sectors.assign(static_cast<std::size_t>(sectorCount) + 1, SectorRecord{});
  universe.notes.assign(FirstRecords(rules.noteLimit), NoteRecord{});
  universe.ports.assign(FirstRecords(rules.portLimit), PortRecord{});
  // SectorRecord{} has portClass 0, which is the code of BBB, so the sectors are without ports
  // only once this has written NoPort.
  ClearUniverse(universe);
}

void ShrinkUniverse(Universe& universe, int sectorCount) {
  universe.sectorCount = sectorCount;
  universe.rules = RulesForSize(sectorCount);
  universe.sectors.resize(static_cast<std::size_t>(sectorCount) + 1);
  // Runs after sectorCount is set, which fixes the size of the new index.
  IndexWarps(universe);
}

void SizeUniverse(Universe& universe, int sectorCount) {
  SizeUniverse(universe, sectorCount, RulesForSize(sectorCount));
}

NoteRecord& AddNoteRecord(Universe& universe) {
  const auto record = static_cast<std::size_t>(++universe.noteCount);
  // Growing may move the table, so a reference from an earlier call must not be used after this
  // one.
  if (record >= universe.notes.size()) universe.notes.resize(record + 1);
  return universe.notes[record];
}

PortRecord& AddPortRecord(Universe& universe) {
  const auto record = static_cast<std::size_t>(++universe.portCount);
  if (record >= universe.ports.size()) universe.ports.resize(record + 1);
  return universe.ports[record];
}

void ClearUniverse(Universe& universe) {
  universe.spaceDock = 0;
  universe.noteCount = 0;
  universe.portCount = 0;
  for (std::size_t p = 1; p < universe.ports.size(); ++p) {
    for (auto& amount : universe.ports[p].amounts) amount = 0;
  }
  for (int s = 1; s <= universe.sectorCount; ++s) {
    SectorRecord& sector = universe.sectors[s];
    sector.warpCount = 0;
    sector.portClass = NoPort;
    sector.flags = 0;
  }
  IndexWarps(universe);
}

void IndexWarps(Universe& universe) {
  IncomingWarps& incoming = universe.incoming;
  const int n = universe.sectorCount;
  incoming.start.assign(static_cast<std::size_t>(n) + 2, 0);
  // Counted in start[s + 2], summed into start[s + 1], then advanced while
  // filling, so that start[s] ends where the entries of s begin.
  int warps = 0;
  for (int s = 1; s <= n; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    for (int j = 1; j <= sector.warpCount; ++j) {
      const SectorNumber to = sector.warps[j];
      if (to < n) ++incoming.start[to + 2];  // the last sector's count is not needed
    }
    warps += sector.warpCount;
  }
  for (int s = 2; s <= n + 1; ++s) incoming.start[s] += incoming.start[s - 1];
  incoming.from.resize(static_cast<std::size_t>(warps));
  for (int s = 1; s <= n; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    for (int j = 1; j <= sector.warpCount; ++j) {
      // With two sectors, 1 warping to 2, and 2 to 1 and 2, start goes from 0, 0, 0, 1 to 0, 0, 1,
      // 3 and from becomes 2, 1, 2. Sources come out ascending because s does.
      incoming.from[incoming.start[sector.warps[j] + 1]++] = s;
    }
  }
}

bool HasWarp(const Universe& universe, SectorNumber from, int to) {
  const SectorRecord& sector = universe.sectors[from];
  for (int j = 1; j <= sector.warpCount; ++j) {
    if (sector.warps[j] == to) return true;
  }
  return false;
}

int CountIncomingWarps(const Universe& universe, int sector) {
  // Works for sector 0 and for N too, since start has N + 2 entries.
  return universe.incoming.start[sector + 1] - universe.incoming.start[sector];
}

int FindPort(const Universe& universe, int sector) {
  for (int p = universe.portCount; p >= 1; --p) {
    if (universe.ports[p].sector == sector) return p;
  }
  return 0;
}

int FindNote(const Universe& universe, int sector) {
  for (int n = universe.noteCount; n >= 1; --n) {
    if (universe.notes[n].sector == sector) return n;
  }
  return 0;
}

int TunnelLength(const Universe& universe, SectorNumber deadEnd) {
  // Only the returned count is wanted, so the visitor does nothing.
  return WalkTunnel(universe, deadEnd, [](SectorNumber) {});
}

}  // namespace halcyra
