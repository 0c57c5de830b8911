#include "routes/link_blocks.h"

#include <algorithm>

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
  graph.count.assign(sectorCount + 1, 0);
  graph.to.reset(new SectorNumber[(static_cast<std::size_t>(sectorCount) + 1) * MaxWarps]);
  // Each pair of sectors is tried once, from the lower: a link found goes
  // into the slots of both.
  for (int s = 1; s <= sectorCount; ++s) {
    const SectorRecord& record = universe.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      const int t = record.warps[j];
      if (t <= s || t > sectorCount || WarpsTo(record, 1, j - 1, t)) continue;
      const SectorRecord& back = universe.sectors[t];
      if (!WarpsTo(back, 1, back.warpCount, s)) continue;
      graph.to[static_cast<std::size_t>(s) * MaxWarps + graph.count[s]++] = t;
      graph.to[static_cast<std::size_t>(t) * MaxWarps + graph.count[t]++] = s;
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

  // Only order needs clearing: the others are set as a sector is found.
  std::vector<int> orderTable(n + 1, 0);
  const std::unique_ptr<int[]> lowTable(new int[n + 1]);
  const std::unique_ptr<int[]> parentTable(new int[n + 1]);
  const std::unique_ptr<const SectorNumber*[]> nextTable(new const SectorNumber*[n + 1]);
  const std::unique_ptr<int[]> pathTable(new int[n + 1]);
  const std::unique_ptr<int[]> foundTable(new int[n + 1]);
  int* const order = orderTable.data();  // discovery time, 0 = not yet found
  int* const low = lowTable.get();
  int* const parent = parentTable.get();
  const SectorNumber** const nextLink = nextTable.get();  // the next link of each to try
  int* const path = pathTable.get();                      // the depth-first path
  int* const found = foundTable.get();                    // sectors found, not yet in a block
  int time = 0;

  for (int root = 1; root <= n; ++root) {
    if (order[root] != 0 || LinkCount(graph, root) == 0) continue;
    order[root] = low[root] = ++time;
    parent[root] = 0;
    nextLink[root] = LinksBegin(graph, root);
    int pathLength = 0;
    int foundCount = 0;
    path[pathLength++] = root;
    found[foundCount++] = root;
    while (pathLength > 0) {
      // Go on along v's links up to the first sector not yet found.
      const int v = path[pathLength - 1];
      const SectorNumber* link = nextLink[v];
      const SectorNumber* const end = LinksEnd(graph, v);
      const int parentOfV = parent[v];
      int lowOfV = low[v];
      int next = 0;
      while (link != end) {
        const int w = *link++;
        if (order[w] == 0) {
          next = w;
          break;
        }
        if (w != parentOfV) lowOfV = std::min(lowOfV, order[w]);
      }
      low[v] = lowOfV;
      nextLink[v] = link;
      if (next != 0) {
        parent[next] = v;
        order[next] = low[next] = ++time;
        nextLink[next] = LinksBegin(graph, next);
        path[pathLength++] = next;
        found[foundCount++] = next;
        continue;
      }
      --pathLength;
      if (parentOfV == 0) continue;
      low[parentOfV] = std::min(low[parentOfV], lowOfV);
      if (lowOfV < order[parentOfV]) continue;
      // The parent and the sectors found since v, v included, make a block.
      int s = 0;
      do {
        s = found[--foundCount];
        blocks.sectors.push_back(s);
      } while (s != v);
      blocks.sectors.push_back(parentOfV);
      blocks.start.push_back(static_cast<int>(blocks.sectors.size()));
      ++blocks.blockCount;
    }
  }
  return blocks;
}

}  // namespace halcyra
