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

  // One sector of the depth-first path: the links it has yet to try and
  // its low-link. A sector's parent is the one before it on the path.
  struct Step {
    const SectorNumber* next;
    const SectorNumber* end;
    int sector;
    int low;
  };
  std::vector<int> orderTable(n + 1, 0);
  const std::unique_ptr<Step[]> pathTable(new Step[n + 1]);
  const std::unique_ptr<int[]> foundTable(new int[n + 1]);
  int* const order = orderTable.data();  // discovery time, 0 = not yet found
  Step* const path = pathTable.get();
  int* const found = foundTable.get();  // sectors found, not yet in a block
  int time = 0;

  for (int root = 1; root <= n; ++root) {
    if (order[root] != 0 || LinkCount(graph, root) == 0) continue;
    order[root] = ++time;
    path[0] = {LinksBegin(graph, root), LinksEnd(graph, root), root, time};
    int depth = 1;
    int foundCount = 0;
    found[foundCount++] = root;
    while (depth > 0) {
      // Go on along the links of the path's last sector up to the first
      // sector not yet found.
      Step& last = path[depth - 1];
      const int parent = depth >= 2 ? path[depth - 2].sector : 0;
      const SectorNumber* link = last.next;
      const SectorNumber* const end = last.end;
      int low = last.low;
      int next = 0;
      while (link != end) {
        const int w = *link++;
        const int seen = order[w];
        if (seen == 0) {
          next = w;
          break;
        }
        if (w != parent) low = std::min(low, seen);
      }
      last.next = link;
      last.low = low;
      if (next != 0) {
        order[next] = ++time;
        path[depth++] = {LinksBegin(graph, next), LinksEnd(graph, next), next, time};
        found[foundCount++] = next;
        continue;
      }
      const int v = last.sector;
      --depth;
      if (parent == 0) continue;
      Step& above = path[depth - 1];
      above.low = std::min(above.low, low);
      if (low < order[parent]) continue;
      // The parent and the sectors found since v, v included, make a block.
      int s = 0;
      do {
        s = found[--foundCount];
        blocks.sectors.push_back(s);
      } while (s != v);
      blocks.sectors.push_back(parent);
      blocks.start.push_back(static_cast<int>(blocks.sectors.size()));
      ++blocks.blockCount;
    }
  }
  return blocks;
}

}  // namespace halcyra
