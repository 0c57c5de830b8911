// Drawing a map of the universe: the entry the companion program calls.
#pragma once

#include <string>

#include "maps/map_options.h"
#include "universe/universe.h"

namespace halcyra {

struct MapResult {
  bool ok = false;
  std::string bytes;  // the SVG document or DOT text when ok
  std::string error;  // one line when not ok
};

// Draws the map that options ask for: the whole explored universe, or the
// sectors within options.depth warps of options.around; as SVG laid out by
// Graphviz, or as the DOT text Graphviz would lay out. Options that
// CheckMapOptions refuses give their error instead.
MapResult DrawMap(const Universe& universe, const MapOptions& options);

}  // namespace halcyra
