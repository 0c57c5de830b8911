// Drawing a map of the universe: the entry the companion program calls.
#pragma once

#include <string>

#include "maps/map_options.h"
#include "maps/map_render.h"
#include "universe/universe.h"

namespace halcyra {

struct MapResult {
  bool ok = false;
  std::string bytes;  // the SVG document or DOT text when ok (empty when it went to a sink)
  std::string error;  // one line when not ok
};

// Draws the map that options ask for: the whole explored universe, or the
// sectors within options.depth warps of options.around; as SVG laid out by
// Graphviz, or as the DOT text Graphviz would lay out. Options that
// CheckMapOptions refuses give their error instead.
// stage, when not null, is told the name of each step as it starts
// ("analyses", "layout and rendering").
MapResult DrawMap(const Universe& universe, const MapOptions& options,
                  void (*stage)(const char* name, void* context) = nullptr,
                  void* context = nullptr);

// Draws the map as DrawMap does but hands it to sink as it is written
// (RenderSvgTo), so that even the SVG of the largest universe is never held
// whole; the result's bytes stay empty. Nothing reaches sink when the
// options are refused or Graphviz cannot read or lay out the map.
MapResult DrawMapTo(const Universe& universe, const MapOptions& options, const RenderSink& sink,
                    void (*stage)(const char* name, void* context) = nullptr,
                    void* context = nullptr);

}  // namespace halcyra
