// The graph of links (warps both ways) between sectors and its biconnected
// blocks and cut vertices, found by one iterative Hopcroft-Tarjan pass.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// The links of every sector 1..sectorCount, each once: a sector has at most
// MaxWarps of them (each is one of its warps), kept in a slot of that many
// places. Self-warps and repeated warps make no link; a warp to sector 0 or
// beyond sectorCount is ignored.
struct LinkGraph {
  int sectorCount = 0;
  std::vector<std::uint8_t> count;     // per sector 0..sectorCount: its links
  std::unique_ptr<SectorNumber[]> to;  // sector s's links: MaxWarps places from s * MaxWarps
};

// The biconnected blocks of a link graph: block b holds the sectors
// sectors[start[b]..start[b+1]), the one the search reached first last. A
// sector without links is in no block; a cut vertex is in several.
struct LinkBlocks {
  int blockCount = 0;
  int placeCount = 0;              // the sectors of all blocks, a cut vertex once in each
  std::unique_ptr<int[]> start;    // blockCount + 1 entries
  std::unique_ptr<int[]> sectors;  // placeCount entries
};

// Returns the links among every sector of universe.
LinkGraph BuildLinkGraph(const Universe& universe);

// Returns the number of links of sector.
inline int LinkCount(const LinkGraph& graph, int sector) {
  return graph.count[sector];
}

// Returns the first of the sectors linked with sector; the last is just
// before LinksEnd.
inline const SectorNumber* LinksBegin(const LinkGraph& graph, int sector) {
  return graph.to.get() + static_cast<std::size_t>(sector) * MaxWarps;
}

inline const SectorNumber* LinksEnd(const LinkGraph& graph, int sector) {
  return LinksBegin(graph, sector) + graph.count[sector];
}

// Returns the biconnected blocks of graph, found without recursion, so any
// number of sectors fits.
LinkBlocks FindLinkBlocks(const LinkGraph& graph);

// Returns the biconnected blocks of the links among every sector of
// universe, the blocks FindLinkBlocks(BuildLinkGraph(universe)) finds (in
// another order), without building the graph: each warp is tested for a
// link where the search walks it, and only when the answer matters.
LinkBlocks FindUniverseLinkBlocks(const Universe& universe);

}  // namespace halcyra
