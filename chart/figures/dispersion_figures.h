// The figures of halcyra-chart's dispersion answer: the sectors at each
// distance from one sector, which its writers
// (chart/writers/dispersion_answers.h) present.
#pragma once

#include "routes/stellar_dispersion.h"
#include "universe/universe.h"

namespace halcyra {

// dispersion: the sectors at each distance from one sector.
struct DispersionFigures {
  SectorNumber from = 0;
  Dispersion dispersion{};
  long long average = 0;  // hundredths
  long long queueFull = 0;
};

// Counts the stellar dispersion from from.
DispersionFigures ComputeDispersionFigures(const Universe& universe, SectorNumber from);

}  // namespace halcyra
