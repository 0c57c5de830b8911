#include "routes/link_blocks.h"

#include <algorithm>
#include <cstdint>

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

namespace {

// The links of a LinkGraph, in its slots: each one a link already.
struct GraphLinks {
  const std::uint8_t* count;
  const SectorNumber* to;

  const SectorNumber* Begin(int v) const { return to + static_cast<std::size_t>(v) * MaxWarps; }
  const SectorNumber* End(int v) const { return Begin(v) + count[v]; }
  static int Target(SectorNumber sector, int /*n*/) { return sector; }
  static bool Linked(int /*v*/, int /*w*/) { return true; }
};

// The warps of the universe, in their slots: a warp outside 1..n is passed
// over (0), and whether one is a link is asked where it matters. Self-warps
// and repeated warps need no test: they change no low-link.
struct UniverseLinks {
  const SectorRecord* sectors;

  const SectorNumber* Begin(int v) const { return sectors[v].warps + 1; }
  const SectorNumber* End(int v) const { return sectors[v].warps + 1 + sectors[v].warpCount; }
  static int Target(SectorNumber sector, int n) {
    return static_cast<unsigned>(sector) - 1 < static_cast<unsigned>(n) ? sector : 0;
  }
  bool Linked(int v, int w) const { return WarpsTo(sectors[w], 1, sectors[w].warpCount, v); }
};

// The Hopcroft-Tarjan search over the links of sectors 1..n as links
// offers them.
template <typename Links>
LinkBlocks SearchBlocks(const int n, const Links links) {
  // A block holds two sectors or more and shares at most one with another,
  // so there are fewer than n blocks and under 2n places in them.
  LinkBlocks blocks;
  blocks.start.reset(new int[static_cast<std::size_t>(n) + 1]);
  blocks.sectors.reset(new int[2 * static_cast<std::size_t>(n) + 2]);
  int* const blockStart = blocks.start.get();
  int* const blockSectors = blocks.sectors.get();
  int placed = 0;
  blockStart[0] = 0;

  // One sector of the depth-first path: where its links go on and its
  // low-link. Step 0 stands for no sector (0), so that the parent of the
  // sector at step d is the one at step d - 1.
  struct Step {
    const SectorNumber* next;
    int sector;
    int low;
  };
  // Discovery times fit 16 bits (at most LargestSectorCount sectors), which
  // halves the table to clear.
  static_assert(LargestSectorCount <= 0xffff);
  std::vector<std::uint16_t> orderTable(n + 1, 0);
  const std::unique_ptr<Step[]> pathTable(new Step[n + 2]);
  const std::unique_ptr<int[]> foundTable(new int[n + 1]);
  std::uint16_t* const order = orderTable.data();  // discovery time, 0 = not yet found
  Step* const path = pathTable.get();
  int* const found = foundTable.get();  // sectors found, not yet in a block
  path[0] = {nullptr, 0, 0};
  int time = 0;

  for (int root = 1; root <= n; ++root) {
    if (order[root] != 0) continue;
    order[root] = static_cast<std::uint16_t>(++time);
    path[1] = {links.Begin(root), root, time};
    int depth = 1;
    int foundCount = 0;
    found[foundCount++] = root;
    while (depth > 0) {
      // Go on along the links of the path's last sector up to the first
      // sector not yet found.
      Step& last = path[depth];
      const int v = last.sector;
      const int parent = path[depth - 1].sector;
      const SectorNumber* cursor = last.next;
      const SectorNumber* const end = links.End(v);
      int low = last.low;
      int next = 0;
      while (cursor != end) {
        const int w = Links::Target(*cursor++, n);
        if (w == 0) continue;
        const int seen = order[w];
        if (seen == 0) {
          if (!links.Linked(v, w)) continue;
          next = w;
          break;
        }
        if (seen < low && w != parent && links.Linked(v, w)) low = seen;
      }
      last.next = cursor;
      last.low = low;
      if (next != 0) {
        order[next] = static_cast<std::uint16_t>(++time);
        path[++depth] = {links.Begin(next), next, time};
        found[foundCount++] = next;
        continue;
      }
      --depth;
      if (parent == 0) continue;
      Step& above = path[depth];
      above.low = std::min(above.low, low);
      if (low < order[parent]) continue;
      // The parent and the sectors found since v, v included, make a block.
      int s = 0;
      do {
        s = found[--foundCount];
        blockSectors[placed++] = s;
      } while (s != v);
      blockSectors[placed++] = parent;
      blockStart[++blocks.blockCount] = placed;
    }
  }
  blocks.placeCount = placed;
  return blocks;
}

}  // namespace

LinkBlocks FindLinkBlocks(const LinkGraph& graph) {
  return SearchBlocks(graph.sectorCount, GraphLinks{graph.count.data(), graph.to.get()});
}

LinkBlocks FindUniverseLinkBlocks(const Universe& universe) {
  return SearchBlocks(universe.sectorCount, UniverseLinks{universe.sectors.data()});
}

}  // namespace halcyra
