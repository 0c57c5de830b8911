#include "routes/dead_ends.h"

#include <cstdint>

#include "console/console.h"
#include "routes/length_distribution.h"
#include "universe/tunnel_walk.h"

namespace halcyra {

namespace {

bool IsDeadEnd(const Universe& universe, int sector) {
  return universe.sectors[sector].warpCount == 1;
}

void WriteDistribution(Console& console, const Universe& universe) {
  int counters[TunnelLengthBuckets + 1] = {};
  int longest = 0;
  for (int s = 1; s <= MaxSector; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    const int length = TunnelLength(universe, static_cast<SectorNumber>(s));
    if (length > longest) longest = length;
    ++counters[length < TunnelLengthBuckets ? length : TunnelLengthBuckets];
  }
  WriteLine(console, "Distributions of tunnel lengths:");
  WriteLengthDistribution(console, counters, TunnelLengthBuckets);
  WriteLineEnd(console);
  Write(console, "Maximum length of any tunnel is ");
  WriteNumber(console, longest);
  WriteLineEnd(console);
  WriteLineEnd(console);
  WriteLineEnd(console);
}

// Lists, in ascending order of their dead ends, the tunnels of that length.
void ListTunnelsOfLength(Console& console, const Universe& universe, long long length) {
  for (int s = 1; s <= MaxSector; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    const SectorNumber deadEnd = static_cast<SectorNumber>(s);
    if (TunnelLength(universe, deadEnd) == length) ListTunnel(console, universe, deadEnd);
  }
}

}  // namespace

void ListTunnel(Console& console, const Universe& universe, SectorNumber deadEnd) {
  Write(console, "Tunnel starting at ");
  WriteNumber(console, deadEnd);
  Write(console, " : ");
  WalkTunnel(universe, deadEnd, [&](SectorNumber sector) {
    WriteNumber(console, sector);
    const bool balanced =
        CountIncomingWarps(universe, sector) == universe.sectors[sector].warpCount;
    Write(console, balanced ? " ok " : " back door ");
  });
  WriteLineEnd(console);
}

void DeadEndAnalysis(Console& console, const Universe& universe) {
  WriteDistribution(console, universe);
  for (;;) {
    Write(console, "Which lengths do you want to check for 1-way entrances? (0 to exit) ");
    const long long answer = ReadNumberAnswer(console);
    if (answer == 0) return;
    // A negative answer, or one no tunnel has, lists nothing.
    if (answer > 0) ListTunnelsOfLength(console, universe, answer);
  }
}

}  // namespace halcyra
