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

// What a layout is for: a picture drawn whole, or only the places of the
// sectors (the web map, which draws them itself at any zoom). Both are laid
// out alike.
enum class LayoutUse { Picture, PositionsOnly };

// Above this many nodes a map is laid out by sfdp with its fast quadtree and
// three rounds of overlap removal: the exact settings (overlap=prism run
// until no two sectors overlap, the exact quadtree) took about 45 s for
// 20,000 sectors, these about 7 s, with the same outline and a core only a
// little denser. No removal at all (5 s) leaves the core a blot of sectors
// on top of each other; scaling it apart (overlap=scale) spreads it
// hundreds of times for two sectors that meet.
inline constexpr int LargestExactLayout = 2000;

// Returns the layout for a map of nodeCount nodes.
MapLayout ChooseMapLayout(int nodeCount, LayoutUse use = LayoutUse::Picture);

}  // namespace halcyra
