// The whole universe as one JSON document, and the database text written
// back from such a document: exporting and writing back loads to the same
// universe.
#pragma once

#include <string>

#include "chart/chart_json.h"
#include "universe/universe.h"

namespace halcyra {

// Returns the export document of universe: the Star Dock, every sector seen
// (and sector 0 when the database wrote its record), the ports in record
// order with all their figures, and the notes in record order.
Json ExportUniverse(const Universe& universe);

// Returns the database text of an export document made by ExportUniverse,
// with CR LF line ends; reading it gives the exported universe again.
std::string DatabaseTextOfExport(const Json& document);

}  // namespace halcyra
