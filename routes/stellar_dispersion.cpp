/*
 * Asks for a source sector, runs the two-way distance search from it and reduces the filled table
 * to counts, a sum and an average, which it writes on the console. ComputeDispersion does the
 * search and counting without a console, so other callers can pass their own notes. In the
 * dialogue the notes share the console, so their text comes before the histogram.
 */
#include "routes/stellar_dispersion.h"

#include <cstdint>

#include "console/console.h"
#include "routes/search_notes.h"

namespace halcyra {

namespace {

SectorNumber AskSource(Console& console, int lastSector) {
  for (;;) {
    Write(console, "Stellar dispersion from what sector? ");
    const long long answer = ReadNumberAnswer(console);
    // Tested while still a long long, so a huge answer cannot narrow into the valid range.
    if (answer >= 0 && answer <= lastSector) return static_cast<SectorNumber>(answer);
  }
}

Dispersion CountDistances(const Universe& universe, const DistanceTable& table) {
  Dispersion figures{};
  for (int s = 1; s <= universe.sectorCount; ++s) {
    const std::int32_t d = table.entries[s].distance;
    // Must come before the bucket test, which uses d as an index. An unreached sector without
    // warps is counted nowhere.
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
    // Ends a line after k = 9, 19 and 29.
    if (k % 10 == 9) WriteLineEnd(console);
  }
}

void WriteAverage(Console& console, const Dispersion& figures) {
  Write(console, TextOf(HundredthsText(AverageHundredths(figures))));
}

}  // namespace

Dispersion ComputeDispersion(SearchNotes& notes, const Universe& universe, SectorNumber source,
                             DistanceTable& table) {
  ComputeDistances(notes, universe, source, table, true, true);
  return CountDistances(universe, table);
}

long long AverageHundredths(const Dispersion& figures) {
  const std::int32_t sum = figures.distanceSum;
  const int count = figures.reached;
  // Adding half the divisor before dividing rounds halves up: sum 1 over 8 sectors is 12.5
  // hundredths, and 208 / 16 gives 13.
  return count == 0 ? 0 : (200LL * sum + count) / (2LL * count);
}

void StellarDispersion(Console& console, const Universe& universe, DistanceTable& globalDistances) {
  const SectorNumber source = AskSource(console, universe.sectorCount);
  ConsoleSearchNotes notes(console);
  const Dispersion figures = ComputeDispersion(notes, universe, source, globalDistances);

  WriteHistogram(console, figures);
  // The text below spells out DispersionBuckets as 30, so the two must change together.
  if (figures.far > 0) {
    Write(console, "There are ");
    WriteNumber(console, figures.far);
    WriteLine(console, " sectors 30 or more warps away.");
  }
  Write(console, "There are ");
  WriteNumber(console, figures.unreachable);
  WriteLine(console, " unreachable sectors.");
  Write(console, "Average distance to (known) sectors: ");
  WriteAverage(console, figures);
  WriteLineEnd(console);
}

}  // namespace halcyra
