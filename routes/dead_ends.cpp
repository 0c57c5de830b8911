/*
 * Groups the dead ends of a universe by tunnel length and, for each length the user enters, prints
 * the matching tunnels with their one-way entrances marked. DeadEndAnalysis prints the counts
 * once, then loops on questions. Each positive answer scans the sectors again, because the counts
 * do not remember which dead ends they came from; what is kept between questions is one Tunnel
 * record that TraceTunnel refills.
 */
#include "routes/dead_ends.h"

#include "console/console.h"
#include "routes/length_distribution.h"
#include "universe/tunnel_walk.h"

namespace halcyra {

namespace {

void WriteDistribution(Console& console, const TunnelDistribution& distribution) {
  WriteLine(console, "Distributions of tunnel lengths:");
  WriteLengthDistribution(console, distribution.counters, TunnelLengthBuckets);
  WriteLineEnd(console);
  Write(console, "Maximum length of any tunnel is ");
  WriteNumber(console, distribution.longest);
  WriteLineEnd(console);
  WriteLineEnd(console);
  WriteLineEnd(console);
}

// Lists, in ascending order of their dead ends, the tunnels of that length.
void ListTunnelsOfLength(Console& console, const Universe& universe, long long length,
                         Tunnel& tunnel) {
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    const SectorNumber deadEnd = static_cast<SectorNumber>(s);
    // The int length is widened to the long long answer for this test, so a huge answer matches
    // nothing instead of being cut down to a length that exists.
    if (TunnelLength(universe, deadEnd) != length) continue;
    TraceTunnel(universe, deadEnd, tunnel);
    WriteTunnel(console, tunnel);
  }
}

}  // namespace

bool IsBackDoor(const Universe& universe, int sector) {
  return CountIncomingWarps(universe, sector) != universe.sectors[sector].warpCount;
}

TunnelDistribution CountTunnelLengths(const Universe& universe) {
  TunnelDistribution distribution{};
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    const int length = TunnelLength(universe, static_cast<SectorNumber>(s));
    if (length > distribution.longest) distribution.longest = length;
    // Lengths of 8 and above share the last counter: length 9 adds to counters[8], while longest
    // still records 9.
    ++distribution.counters[length < TunnelLengthBuckets ? length : TunnelLengthBuckets];
  }
  return distribution;
}

void TraceTunnel(const Universe& universe, SectorNumber deadEnd, Tunnel& tunnel) {
  tunnel.deadEnd = deadEnd;
  // The record is reused from one tunnel to the next, so the sectors of the previous one must go
  // first; otherwise length below would count them too.
  tunnel.sectors.clear();
  WalkTunnel(universe, deadEnd, [&](SectorNumber sector) {
    tunnel.sectors.push_back({sector, IsBackDoor(universe, sector)});
  });
  tunnel.length = static_cast<int>(tunnel.sectors.size());
}

void WriteTunnel(Console& console, const Tunnel& tunnel) {
  Write(console, "Tunnel starting at ");
  WriteNumber(console, tunnel.deadEnd);
  Write(console, " : ");
  for (int k = 0; k < tunnel.length; ++k) {
    WriteNumber(console, tunnel.sectors[k].sector);
    Write(console, tunnel.sectors[k].backDoor ? " back door " : " ok ");
  }
  WriteLineEnd(console);
}

void DeadEndAnalysis(Console& console, const Universe& universe) {
  WriteDistribution(console, CountTunnelLengths(universe));
  Tunnel tunnel;
  for (;;) {
    Write(console, "Which lengths do you want to check for 1-way entrances? (0 to exit) ");
    const long long answer = ReadNumberAnswer(console);
    if (answer == 0) return;
    // A negative answer, or one no tunnel has, lists nothing.
    if (answer > 0) ListTunnelsOfLength(console, universe, answer, tunnel);
  }
}

}  // namespace halcyra
