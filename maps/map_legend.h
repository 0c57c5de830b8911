// The legend under a map: what the map shows, what each shape, colour and
// mark means, and a message when there is little or nothing to draw.
#pragma once

#include <string>

#include "maps/map_area.h"
#include "maps/map_changes.h"
#include "maps/map_findings.h"
#include "maps/map_options.h"
#include "universe/universe.h"

namespace halcyra {

// Returns the legend as the inside of an HTML-like Graphviz label (a table),
// with a row on the changes when changes are given.
std::string MapLegend(const Universe& universe, const MapArea& area, const MapMarks& marks,
                      const MapFindings& findings, const MapChanges* changes = nullptr);

// Returns the message a map shows instead of, or beside, its sectors: none
// explored, or an unexplored centre with what is known of it; empty when
// the map needs none.
std::string MapMessage(const Universe& universe, const MapArea& area);

}  // namespace halcyra
