#include "routes/link_blocks.h"

#include <algorithm>
#include <memory>

namespace halcyra {

namespace {

// Returns whether one of slots first..last of record leads to sector.
bool WarpsTo(const SectorRecord& record, int first, int last, int sector) {
  for (int k = first; k <= last; ++k) {
    if (record.warps[k] == sector) return true;
  }
  return false;
}

}  // namespace

LinkGraph BuildLinkGraph(const Universe& universe) {
  const int sectorCount = universe.sectorCount;
  LinkGraph graph;
  graph.sectorCount = sectorCount;
  graph.start.assign(sectorCount + 2, 0);
  std::size_t warps = 0;
  for (int s = 1; s <= sectorCount; ++s) warps += universe.sectors[s].warpCount;
  graph.to.reserve(warps);
  // The links of each sector follow those of the one before, so one pass
  // places them.
  for (int s = 1; s <= sectorCount; ++s) {
    const SectorRecord& record = universe.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      const int t = record.warps[j];
      if (t < 1 || t > sectorCount || t == s || WarpsTo(record, 1, j - 1, t)) continue;
      const SectorRecord& back = universe.sectors[t];
      if (WarpsTo(back, 1, back.warpCount, s)) graph.to.push_back(t);
    }
    graph.start[s + 1] = static_cast<int>(graph.to.size());
  }
  return graph;
}

LinkBlocks FindLinkBlocks(const LinkGraph& graph) {
  const int n = graph.sectorCount;
  LinkBlocks blocks;
  blocks.start.reserve(n + 1);
  blocks.sectors.reserve(2 * static_cast<std::size_t>(n));
  blocks.start.push_back(0);

  // Only order needs clearing: the others are set as a sector is found.
  std::vector<int> order(n + 1, 0);  // discovery time, 0 = not yet found
  const std::unique_ptr<int[]> low(new int[n + 1]);
  const std::unique_ptr<int[]> parent(new int[n + 1]);
  const std::unique_ptr<int[]> nextLink(new int[n + 1]);  // the next link of the sector to try
  std::vector<int> path;                                  // the depth-first path
  std::vector<int> found;                                 // sectors found, not yet in a block
  path.reserve(n);
  found.reserve(n);
  int time = 0;

  for (int root = 1; root <= n; ++root) {
    if (order[root] != 0 || LinkCount(graph, root) == 0) continue;
    order[root] = low[root] = ++time;
    parent[root] = 0;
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
