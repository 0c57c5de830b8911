// Menu item S: how the known universe spreads out around one sector, as
// counts of sectors by distance with warps taken in either direction.
#pragma once

#include <cstdint>

#include "routes/distances.h"
#include "universe/universe.h"

namespace halcyra {

struct Console;
class SearchNotes;

// Distances 0..DispersionBuckets-1 each have a histogram field.
inline constexpr int DispersionBuckets = 30;

// The figures of one dispersion, all counted afresh.
struct Dispersion {
  int buckets[DispersionBuckets];  // reached sectors by distance
  int far;                         // reached, DispersionBuckets or more away
  int unreachable;                 // explored sectors not reached
  std::int64_t distanceSum;        // over every reached sector
  int reached;                     // sectors counted in buckets and far
};

// Fills table from source in both directions, telling the search's progress
// and the pushes a full queue refuses to notes, and returns the figures counted
// from it.
Dispersion ComputeDispersion(SearchNotes& notes, const Universe& universe, SectorNumber source,
                             DistanceTable& table);

// Returns the average distance of the reached sectors in hundredths, to the
// nearest hundredth with an exact half going up; 0 when none was reached.
long long AverageHundredths(const Dispersion& figures);

// Asks for a source sector (again until the answer is 0..N), fills
// globalDistances from it in both directions and writes the histogram, the
// far and unreachable counts and the average distance of the reached sectors.
void StellarDispersion(Console& console, const Universe& universe, DistanceTable& globalDistances);

}  // namespace halcyra
