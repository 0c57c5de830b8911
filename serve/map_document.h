// The JSON documents the web map draws from: the sectors of an area with
// their places, port classes and marks, and the warps between them.
#pragma once

#include <string>

#include "maps/map_area.h"
#include "serve/map_positions.h"
#include "universe/universe.h"

namespace halcyra {

// Returns the document of area laid out at positions: {"version", "centre",
// "depth", "sectors": [{"sector", "x", "y", "explored", "port_class",
// "marks", "note"}...], "warps": [{"from", "to", "both_ways"}...]}, a warp
// entry for each pair of drawn sectors joined by a warp (from the lower
// number when both ways), centre null for the whole universe.
std::string WriteMapDocument(const Universe& universe, const MapArea& area,
                             const MapPositions& positions, long long version);

}  // namespace halcyra
