// The Graphviz layout engine and layout settings for a map of a given size.
//
// neato (stress majorization) keeps the drawn length of a warp close to one
// step everywhere, which makes the few dozen to few hundred sectors of a map
// around a sector easy to follow; its cost grows with the square of the
// nodes (about 5 s for the whole 1000-sector universe). sfdp (multilevel
// force-directed) draws the whole universe in well under a second with a
// like picture. Warps are straight lines: routing them around the sectors
// (splines=true) took 15 s for a map of 240 nodes.
#pragma once

#include <string>

namespace halcyra {

struct MapLayout {
  std::string engine;      // a Graphviz layout engine: "neato" or "sfdp"
  std::string attributes;  // graph attributes in DOT syntax, "name=value" separated by ";"
};

// Up to this many nodes (sectors and stubs) a map is laid out by neato,
// above by sfdp.
inline constexpr int LargestNeatoMap = 400;

// Returns the layout for a map of nodeCount nodes.
MapLayout ChooseMapLayout(int nodeCount);

}  // namespace halcyra
