/*
 * Turns a universe into a map by one path: check the options, choose the sectors, find the marks,
 * build the DOT text, then hand over that text or its SVG rendering. DrawMap runs the same path
 * with a sink that gathers the pieces in a string.
 */
#include "maps/draw_map.h"

#include <memory>

#include "maps/map_area.h"
#include "maps/map_findings.h"
#include "maps/map_graph.h"

namespace halcyra {

MapResult DrawMapTo(const Universe& universe, const MapOptions& options, const RenderSink& sink,
                    void (*stage)(const char* name, void* context), void* context) {
  MapResult result;
  // Checked before anything else, because the centre is cast and used below without another check.
  result.error = CheckMapOptions(options, universe.sectorCount);
  if (!result.error.empty()) return result;

  auto area = std::make_unique<MapArea>();
  if (options.around) {
    ChooseAround(universe, static_cast<SectorNumber>(*options.around), options.depth, *area);
  } else {
    ChooseWholeUniverse(universe, *area);
  }
  if (stage != nullptr) stage("analyses", context);
  auto findings = std::make_unique<MapFindings>();
  FindMapMarks(universe, options.marks, *findings);
  const std::string dot = BuildMapGraph(universe, *area, options.marks, *findings);
  // DOT output ends here: one piece, no second stage report, and ok whatever sink returns.
  if (options.format == MapFormat::Dot) {
    result.ok = true;
    sink(dot);
    return result;
  }
  if (stage != nullptr) stage("layout and rendering", context);
  RenderResult svg = RenderSvgTo(dot, sink);
  result.ok = svg.ok;
  result.error = std::move(svg.error);
  return result;
}

MapResult DrawMap(const Universe& universe, const MapOptions& options,
                  void (*stage)(const char* name, void* context), void* context) {
  std::string bytes;
  MapResult result = DrawMapTo(
      universe, options,
      [&bytes](std::string_view piece) {
        bytes += piece;
        return true;
      },
      stage, context);
  // Pieces gathered before a failed rendering are dropped, so a result that is not ok has empty
  // bytes.
  if (result.ok) result.bytes = std::move(bytes);
  return result;
}

}  // namespace halcyra
