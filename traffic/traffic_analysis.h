// Menu item T: the busiest sectors of the routes between explored sectors, with the report file.
#pragma once

#include "shell/console.h"
#include "universe/universe.h"
#include "routes/distances.h"

namespace halcyra {

void TrafficAnalysis(Console& console, const Universe& universe, DistanceTable& globalDistances);

}  // namespace halcyra
