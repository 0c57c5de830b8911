/*
 * Runs one dispersion search and derives the average from its result; the note counter is read
 * only after the search that fills it.
 */
#include "chart/figures/dispersion_figures.h"

#include <memory>

#include "routes/search_notes.h"

namespace halcyra {

DispersionFigures ComputeDispersionFigures(const Universe& universe, SectorNumber from) {
  DispersionFigures figures;
  figures.from = from;
  CountedSearchNotes notes;
  auto table = std::make_unique<DistanceTable>();
  figures.dispersion = ComputeDispersion(notes, universe, from, *table);
  figures.average = AverageHundredths(figures.dispersion);
  figures.queueFull = notes.queueFull;
  return figures;
}

}  // namespace halcyra
