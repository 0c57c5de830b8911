// Where the web map places each sector: the layout Graphviz gives the
// sectors and warps the map command draws, read back as positions.
#pragma once

#include <cstddef>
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

struct PlacedSector {
  int sector;
  int x;
  int y;
};

// The places of the sectors laid out, and only those: a local view of a
// large universe takes as little as its own sectors.
struct MapPositions {
  bool ok = false;
  std::vector<PlacedSector> placed;  // by sector number, each once
  std::string error;                 // one line when not ok

  // Returns where sector lies; placed false when it has no place.
  MapPoint At(int sector) const;
  // Places the sectors given (in any order; the last place given for a
  // sector holds).
  void PlaceAll(std::vector<PlacedSector> sectors);
  // Returns about the bytes the positions take in memory.
  std::size_t Bytes() const;
};

// Returns the DOT text that lays out area, and keys its layout: each drawn
// sector a node of one size, one edge for each pair of them joined by a
// warp, and around a sector a small node for each sector beyond the area
// that a drawn one warps to or from; with the settings the map command
// picks for positions alone. Nothing of notes, ports or marks is in it, so
// it changes only with what moves a sector.
std::string LayoutGraph(const Universe& universe, const MapArea& area);

// Lays out dot (a layout graph) and returns where each sector lies.
MapPositions LayOutGraph(std::string_view dot);

// Reads the node positions of Graphviz's "plain" output for the nodes
// named s<sector>; other nodes and lines are passed over. Exposed for tests.
void ReadPlainPositions(std::string_view plain, MapPositions& positions);

}  // namespace halcyra
