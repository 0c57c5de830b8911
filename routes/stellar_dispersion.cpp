#include "routes/stellar_dispersion.h"

#include <cstdint>

#include "console/console.h"

namespace halcyra {

namespace {

// The figures of one run, all counted afresh.
struct Dispersion {
  std::int16_t buckets[DispersionBuckets];  // reached sectors by distance
  std::int16_t far;                         // reached, DispersionBuckets or more away
  std::int16_t unreachable;                 // explored sectors not reached
  std::int32_t distanceSum;                 // over every reached sector
  std::int16_t reached;
};

SectorNumber AskSource(Console& console) {
  for (;;) {
    Write(console, "Stellar dispersion from what sector? ");
    const long long answer = ReadNumberAnswer(console);
    if (answer >= 0 && answer <= MaxSector) return static_cast<SectorNumber>(answer);
  }
}

Dispersion CountDistances(const Universe& universe, const DistanceTable& table) {
  Dispersion figures{};
  for (int s = 1; s <= MaxSector; ++s) {
    const std::int16_t d = table.entries[s].distance;
    if (d == Unreachable) {
      if (universe.sectors[s].warpCount > 0) ++figures.unreachable;
      continue;
    }
    if (d < DispersionBuckets) {
      ++figures.buckets[d];
    } else {
      ++figures.far;
    }
    figures.distanceSum += d;
    ++figures.reached;
  }
  return figures;
}

void WriteHistogram(Console& console, const Dispersion& figures) {
  for (int k = 0; k < DispersionBuckets; ++k) {
    WriteNumber(console, figures.buckets[k], 5);
    if (k % 10 == 9) WriteLineEnd(console);
  }
}

// Writes sum / count to the nearest hundredth, an exact half going up; 0.00
// when nothing was counted.
void WriteAverage(Console& console, std::int32_t sum, std::int16_t count) {
  const long long hundredths = count == 0 ? 0 : (200LL * sum + count) / (2LL * count);
  WriteNumber(console, hundredths / 100);
  Write(console, ".");
  WriteNumber(console, hundredths / 10 % 10);
  WriteNumber(console, hundredths % 10);
}

}  // namespace

void StellarDispersion(Console& console, const Universe& universe, DistanceTable& globalDistances) {
  const SectorNumber source = AskSource(console);
  ComputeDistances(console, universe, source, globalDistances, true, true);
  const Dispersion figures = CountDistances(universe, globalDistances);

  WriteHistogram(console, figures);
  if (figures.far > 0) {
    Write(console, "There are ");
    WriteNumber(console, figures.far);
    WriteLine(console, " sectors 30 or more warps away.");
  }
  Write(console, "There are ");
  WriteNumber(console, figures.unreachable);
  WriteLine(console, " unreachable sectors.");
  Write(console, "Average distance to (known) sectors: ");
  WriteAverage(console, figures.distanceSum, figures.reached);
  WriteLineEnd(console);
}

}  // namespace halcyra
