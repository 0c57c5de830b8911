// Menu item D: the tunnels behind dead ends, by length, with their one-way entrances.
// A tunnel is the dead end and the two-warp sectors that WalkTunnel passes after it.
#pragma once

#include "universe/universe.h"

namespace halcyra {

struct Console;

// Counters of the tunnel length distribution, for lengths 1..8; the last
// one also counts every longer tunnel.
inline constexpr int TunnelLengthBuckets = 8;

// Writes the distribution of tunnel lengths and the longest length, then
// lists the tunnels of each length the user asks for until the answer is 0.
void DeadEndAnalysis(Console& console, const Universe& universe);

// Writes the line of the tunnel that starts at deadEnd (a sector with exactly
// one warp): each of its sectors in walk order, marked " ok " when as many
// warps lead into it as out of it, otherwise " back door ".
void ListTunnel(Console& console, const Universe& universe, SectorNumber deadEnd);

}  // namespace halcyra
