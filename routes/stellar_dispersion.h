// Menu item S: how the known universe spreads out around one sector, as
// counts of sectors by distance with warps taken in either direction.
#pragma once

#include "routes/distances.h"
#include "universe/universe.h"

namespace halcyra {

struct Console;

// Distances 0..DispersionBuckets-1 each have a histogram field.
inline constexpr int DispersionBuckets = 30;

// Asks for a source sector (again until the answer is 0..MaxSector), fills
// globalDistances from it in both directions and writes the histogram, the
// far and unreachable counts and the average distance of the reached sectors.
void StellarDispersion(Console& console, const Universe& universe, DistanceTable& globalDistances);

}  // namespace halcyra
