#include "routes/link_blocks.h"

#include <algorithm>

namespace halcyra {

namespace {

// Returns whether slot j of record is the first slot leading to its sector.
bool FirstWarpTo(const SectorRecord& record, int j) {
  for (int k = 1; k < j; ++k) {
    if (record.warps[k] == record.warps[j]) return false;
  }
  return true;
}

}  // namespace

LinkGraph BuildLinkGraph(const Universe& universe) {
  const int sectorCount = universe.sectorCount;
  LinkGraph graph;
  graph.sectorCount = sectorCount;
  graph.start.assign(sectorCount + 2, 0);
  // Two passes over the warps: count, then place.
  for (int pass = 0; pass < 2; ++pass) {
    int used = 0;
    for (int s = 1; s <= sectorCount; ++s) {
      if (pass == 1) used = graph.start[s];
      const SectorRecord& record = universe.sectors[s];
      for (int j = 1; j <= record.warpCount; ++j) {
        const int t = record.warps[j];
        if (t < 1 || t > sectorCount || t == s || !FirstWarpTo(record, j)) continue;
        if (!HasWarp(universe, static_cast<SectorNumber>(t), s)) continue;
        if (pass == 0) {
          ++graph.start[s + 1];
        } else {
          graph.to[used++] = t;
        }
      }
    }
    if (pass == 0) {
      for (int s = 1; s <= sectorCount + 1; ++s) graph.start[s] += graph.start[s - 1];
      graph.to.assign(graph.start[sectorCount + 1], 0);
    }
  }
  return graph;
}

LinkBlocks FindLinkBlocks(const LinkGraph& graph) {
  const int n = graph.sectorCount;
  LinkBlocks blocks;
  blocks.start.reserve(n + 1);
  blocks.sectors.reserve(2 * static_cast<std::size_t>(n));
  blocks.start.push_back(0);

  std::vector<int> order(n + 1, 0);  // discovery time, 0 = not yet found
  std::vector<int> low(n + 1, 0);
  std::vector<int> parent(n + 1, 0);
  std::vector<int> nextLink(n + 1, 0);  // the next link of the sector to try
  std::vector<int> path;                // the depth-first path
  std::vector<int> found;               // sectors found, not yet in a block
  path.reserve(n);
  found.reserve(n);
  int time = 0;

  for (int root = 1; root <= n; ++root) {
    if (order[root] != 0 || LinkCount(graph, root) == 0) continue;
    order[root] = low[root] = ++time;
    nextLink[root] = graph.start[root];
    path.push_back(root);
    found.push_back(root);
    while (!path.empty()) {
      const int v = path.back();
      if (nextLink[v] < graph.start[v + 1]) {
        const int w = graph.to[nextLink[v]++];
        if (order[w] == 0) {
          parent[w] = v;
          order[w] = low[w] = ++time;
          nextLink[w] = graph.start[w];
          path.push_back(w);
          found.push_back(w);
        } else if (w != parent[v]) {
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      path.pop_back();
      const int p = parent[v];
      if (p == 0) continue;
      low[p] = std::min(low[p], low[v]);
      if (low[v] < order[p]) continue;
      // p and the sectors found since v, v included, make a block.
      int s = 0;
      do {
        s = found.back();
        found.pop_back();
        blocks.sectors.push_back(s);
      } while (s != v);
      blocks.sectors.push_back(p);
      blocks.start.push_back(static_cast<int>(blocks.sectors.size()));
      ++blocks.blockCount;
    }
    found.clear();
  }
  return blocks;
}

}  // namespace halcyra
