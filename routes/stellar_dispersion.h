// Menu item S: how the known universe spreads out around one sector.
#pragma once

#include "shell/console.h"
#include "universe/universe.h"
#include "routes/distances.h"

namespace halcyra {

void StellarDispersion(Console& console, const Universe& universe, DistanceTable& globalDistances);

}  // namespace halcyra
