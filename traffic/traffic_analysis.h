// Menu item T: the busiest sectors of the routes between explored sectors, with the report file.
#pragma once

#include "universe/universe.h"

namespace halcyra {

struct Console;

// Runs menu item T: warns, asks whether to put it off, then for the weights,
// "Log to disk? ", "Short report? " and, when logging, the report file name;
// runs the searches of the traffic model and lists the sectors from the
// busiest down.
void TrafficAnalysis(Console& console, const Universe& universe);

}  // namespace halcyra
