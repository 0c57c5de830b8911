// Where the web map places each sector: the layout Graphviz gives the same
// graph the map command draws, read back as positions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maps/map_area.h"
#include "universe/universe.h"

namespace halcyra {

struct MapPoint {
  int x = 0;  // in points, rightwards
  int y = 0;  // in points, upwards (Graphviz's own direction)
  bool placed = false;
};

struct MapPositions {
  bool ok = false;
  std::vector<MapPoint> at;  // indexed by sector number, 0..LargestSectorCount
  std::string error;         // one line when not ok
};

// Returns the DOT text of the map of area, as the map command builds it
// without marks, with the layout settings for positions only.
std::string AreaGraph(const Universe& universe, const MapArea& area);

// Lays out dot (a map graph) and returns where each sector lies.
MapPositions LayOutGraph(std::string_view dot);

// Reads the node positions of Graphviz's "plain" output for the nodes
// named s<sector>; other nodes and lines are passed over. Exposed for tests.
void ReadPlainPositions(std::string_view plain, MapPositions& positions);

}  // namespace halcyra
