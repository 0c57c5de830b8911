// The whole universe as one JSON document: the Star Dock, every sector seen
// with its warps, class and marks, the ports with all their figures, the
// notes.
#pragma once

#include "chart/writers/chart_json.h"
#include "universe/universe.h"

namespace halcyra {

// Writes the export document of universe into json: the Star Dock, every
// sector seen (and sector 0 when the database wrote its record) with its
// warp slots as stored, the ports in record order with all their figures,
// and the notes in record order. Everything a database sets is there.
void WriteExport(const Universe& universe, JsonOutput& json);

}  // namespace halcyra
