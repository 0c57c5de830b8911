// The map as a Graphviz graph in DOT text: a node per drawn sector, an edge
// per warp or two-way pair of warps, stubs for warps that leave the drawn
// area, the marks of the analyses and a legend.
#pragma once

#include <string>
#include <string_view>

#include "maps/map_area.h"
#include "maps/map_changes.h"
#include "maps/map_findings.h"
#include "maps/map_layout.h"
#include "maps/map_options.h"
#include "universe/universe.h"

namespace halcyra {

// Node and edge ids, which the SVG keeps as element ids: "s<sector>" for a
// sector, "w<a>_<b>" for the warps between sectors a and b (a the lower
// number of a two-way pair), "x<b>" for the one stub of sector b beyond the
// area, and "x<a>_<b>" for the edge from drawn sector a to that stub (the
// warps between a and b).
std::string SectorId(int sector);
std::string WarpId(int from, int to);
std::string StubId(int beyond);
std::string StubEdgeId(int drawn, int beyond);

// Returns text as it may stand inside an HTML-like Graphviz label or an XML
// attribute: markup characters as entities, the backslash doubled (as
// Graphviz reads one backslash in a label), bytes above 127 as the Latin-1
// characters they are, control characters as blanks.
std::string EscapeMarkup(std::string_view text);

// Returns the DOT text of the map of area, marked with findings where marks
// ask for them and with changes when they hold an earlier universe (newly
// explored sectors ringed, new warps bold, warps gone dashed); its "layout"
// attribute names the engine that suits its number of nodes and use.
std::string BuildMapGraph(const Universe& universe, const MapArea& area, const MapMarks& marks,
                          const MapFindings& findings, LayoutUse use = LayoutUse::Picture,
                          const MapChanges* changes = nullptr);

}  // namespace halcyra
