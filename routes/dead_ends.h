// Menu item D: the tunnels behind dead ends, by length, with their one-way entrances.
// A tunnel is the dead end and the two-warp sectors that WalkTunnel passes after it.
#pragma once

#include <cstdint>

#include "universe/universe.h"

namespace halcyra {

struct Console;

// Counters of the tunnel length distribution, for lengths 1..8; the last
// one also counts every longer tunnel.
inline constexpr int TunnelLengthBuckets = 8;

// The tunnel lengths of every dead end of the universe.
struct TunnelDistribution {
  int counters[TunnelLengthBuckets + 1];  // lengths 1..TunnelLengthBuckets; the last holds longer
  int longest;                            // 0 when there is no dead end
};

// One sector of a tunnel and its mark.
struct TunnelSector {
  SectorNumber sector;
  bool backDoor;  // a different number of warps leads into it than out of it
};

// The tunnel of one dead end: its sectors in walk order, the dead end first.
struct Tunnel {
  SectorNumber deadEnd;
  int length;  // sectors in use, as TunnelLength counts them
  // At most 2 N + 2: the dead end, each two-warp sector arrived at from
  // either of its warps once, and one arrival that repeats an earlier one.
  std::vector<TunnelSector> sectors;
};

// Returns whether sector is a back door of a tunnel it lies on: a different
// number of warps leads into it than out of it.
bool IsBackDoor(const Universe& universe, int sector);

// Counts the tunnel length of every dead end 1..N.
TunnelDistribution CountTunnelLengths(const Universe& universe);

// Fills tunnel with the tunnel that starts at deadEnd (a sector with exactly
// one warp), each sector marked as a back door or not.
void TraceTunnel(const Universe& universe, SectorNumber deadEnd, Tunnel& tunnel);

// Writes the distribution of tunnel lengths and the longest length, then
// lists the tunnels of each length the user asks for until the answer is 0.
void DeadEndAnalysis(Console& console, const Universe& universe);

// Writes the line of a traced tunnel: "Tunnel starting at D : " and each of
// its sectors in walk order, marked " ok " when as many warps lead into it
// as out of it, otherwise " back door ".
void WriteTunnel(Console& console, const Tunnel& tunnel);

}  // namespace halcyra
