// Menu item T: the busiest sectors of the routes between explored sectors, with the report file.
#pragma once

#include "console/console.h"
#include "routes/distances.h"
#include "universe/universe.h"

namespace halcyra {

// Runs menu item T: warns, asks whether to put it off, then for the weights,
// "Log to disk? ", "Short report? " and, when logging, the report file name;
// runs the distance searches of the traffic model into globalDistances and
// lists the sectors from the busiest down.
void TrafficAnalysis(Console& console, const Universe& universe, DistanceTable& globalDistances);

}  // namespace halcyra
