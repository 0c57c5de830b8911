#include "universe/universe.h"

#include "universe/tunnel_walk.h"

namespace halcyra {

void ClearUniverse(Universe& universe) {
  universe.spaceDock = 0;
  universe.noteCount = 0;
  universe.portCount = 0;
  for (int p = 1; p <= MaxPorts; ++p) {
    for (auto& amount : universe.ports[p].amounts) amount = 0;
  }
  for (int s = 1; s <= MaxSector; ++s) {
    SectorRecord& sector = universe.sectors[s];
    sector.warpCount = 0;
    sector.portClass = NoPort;
    sector.flags = 0;
  }
  IndexWarps(universe);
}

void IndexWarps(Universe& universe) {
  IncomingWarps& incoming = universe.incoming;
  std::int16_t counts[MaxSector + 2] = {};
  for (int s = 1; s <= MaxSector; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    for (int j = 1; j <= sector.warpCount; ++j) ++counts[sector.warps[j]];
  }
  incoming.start[0] = 0;
  for (int s = 0; s <= MaxSector; ++s) {
    incoming.start[s + 1] = static_cast<std::int16_t>(incoming.start[s] + counts[s]);
  }
  std::int16_t fill[MaxSector + 1];
  for (int s = 0; s <= MaxSector; ++s) fill[s] = incoming.start[s];
  for (int s = 1; s <= MaxSector; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    for (int j = 1; j <= sector.warpCount; ++j) {
      incoming.from[fill[sector.warps[j]]++] = static_cast<SectorNumber>(s);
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

std::int16_t CountIncomingWarps(const Universe& universe, int sector) {
  return static_cast<std::int16_t>(universe.incoming.start[sector + 1] -
                                   universe.incoming.start[sector]);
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

std::int16_t TunnelLength(const Universe& universe, SectorNumber deadEnd) {
  return WalkTunnel(universe, deadEnd, [](SectorNumber) {});
}

}  // namespace halcyra
