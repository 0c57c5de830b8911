#include "routes/bubbles.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "routes/link_blocks.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// The block-cut tree of the link graph rooted at the core: every sector of
// the core's component listed once, so that the sectors behind each block
// (a bubble, for a block other than the core) are one run of the list.
struct BlockTree {
  // Stays -1 when the graph has no block; FindBubbles checks for that before it uses the tree.
  int core = -1;
  std::vector<int> parentGate;  // per block: the sector joining it to its parent; 0 for the core
  std::vector<int> ownerBlock;  // per sector: its block nearest the core; -1 outside the component
  std::vector<int> position;    // per sector: its place in order
  std::vector<int> firstPlace;  // per block: the place of its first sector in order
  std::vector<int> behind;      // per block: the sectors of its subtree, its parent gate aside
  std::vector<int> order;       // the sectors of the core's component
  std::vector<int> treeBlocks;  // the blocks of the component, each after its parent
};

// Membership is a range test on places, so it costs the same for a bubble of any size. With
// firstPlace 4 and behind 3, the bubble holds the sectors at places 4, 5 and 6. The block's own
// gate is listed earlier, with the parent block, so it does not count as inside.
bool InBubble(const BlockTree& tree, int block, int sector) {
  if (tree.ownerBlock[sector] < 0) return false;
  const int place = tree.position[sector];
  return place >= tree.firstPlace[block] && place < tree.firstPlace[block] + tree.behind[block];
}

// Returns the largest block; on a tie, the one whose sectors in ascending
// order come first. Only blocks of the largest size are sorted.
int FindCore(const LinkBlocks& blocks) {
  int largest = 0;
  for (int b = 0; b < blocks.blockCount; ++b) {
    largest = std::max(largest, blocks.start[b + 1] - blocks.start[b]);
  }
  int core = -1;
  std::vector<int> coreSectors;
  std::vector<int> candidate;
  for (int b = 0; b < blocks.blockCount; ++b) {
    if (blocks.start[b + 1] - blocks.start[b] != largest) continue;
    if (core < 0) {
      core = b;
      continue;
    }
    if (coreSectors.empty()) {
      coreSectors.assign(blocks.sectors.get() + blocks.start[core],
                         blocks.sectors.get() + blocks.start[core + 1]);
      std::sort(coreSectors.begin(), coreSectors.end());
    }
    candidate.assign(blocks.sectors.get() + blocks.start[b],
                     blocks.sectors.get() + blocks.start[b + 1]);
    std::sort(candidate.begin(), candidate.end());
    if (!(candidate < coreSectors)) continue;
    core = b;
    coreSectors.swap(candidate);
  }
  return core;
}

BlockTree BuildBlockTree(const LinkBlocks& blocks, int sectorCount) {
  BlockTree tree;
  tree.core = FindCore(blocks);
  tree.parentGate.assign(blocks.blockCount, 0);
  tree.firstPlace.assign(blocks.blockCount, 0);
  tree.behind.assign(blocks.blockCount, 0);
  tree.ownerBlock.assign(sectorCount + 1, -1);
  tree.position.assign(sectorCount + 1, -1);
  if (tree.core < 0) return tree;

  // The blocks of each sector: blocksOf[blockStart[s]..blockStart[s+1]).
  std::vector<int> blockStart(sectorCount + 2, 0);
  for (int k = 0; k < blocks.placeCount; ++k) ++blockStart[blocks.sectors[k] + 1];
  for (int s = 1; s <= sectorCount + 1; ++s) blockStart[s] += blockStart[s - 1];
  std::vector<int> blocksOf(blocks.placeCount);
  std::vector<int> filled(blockStart.begin(), blockStart.end() - 1);
  for (int b = 0; b < blocks.blockCount; ++b) {
    for (int k = blocks.start[b]; k < blocks.start[b + 1]; ++k) {
      blocksOf[filled[blocks.sectors[k]]++] = b;
    }
  }

  tree.order.reserve(sectorCount);
  tree.treeBlocks.reserve(blocks.blockCount);
  std::vector<int> stack;
  stack.reserve(blocks.blockCount);
  stack.push_back(tree.core);
  while (!stack.empty()) {
    const int b = stack.back();
    stack.pop_back();
    tree.treeBlocks.push_back(b);
    tree.firstPlace[b] = static_cast<int>(tree.order.size());
    for (int k = blocks.start[b]; k < blocks.start[b + 1]; ++k) {
      const int s = blocks.sectors[k];
      if (s == tree.parentGate[b]) continue;
      tree.ownerBlock[s] = b;
      tree.position[s] = static_cast<int>(tree.order.size());
      tree.order.push_back(s);
      ++tree.behind[b];
    }
    for (int k = blocks.start[b]; k < blocks.start[b + 1]; ++k) {
      const int s = blocks.sectors[k];
      if (s == tree.parentGate[b]) continue;
      for (int j = blockStart[s]; j < blockStart[s + 1]; ++j) {
        if (blocksOf[j] == b) continue;
        tree.parentGate[blocksOf[j]] = s;
        stack.push_back(blocksOf[j]);
      }
    }
  }
  for (auto b = tree.treeBlocks.rbegin(); b != tree.treeBlocks.rend(); ++b) {
    if (*b == tree.core) continue;
    tree.behind[tree.ownerBlock[tree.parentGate[*b]]] += tree.behind[*b];
  }
  return tree;
}

// Scratch tables of the bubble descriptions, sized once.
struct BubbleScratch {
  std::vector<int> distance;  // -1 where not reached
  std::vector<int> queue;
};

// Sets depth and deepest: a breadth-first search along links from the gate
// that stays in the bubble, whose sectors inBubble(s) tells (a shortest way
// from the gate never leaves it).
template <typename InBubbleTest>
void MeasureDepth(const LinkGraph& graph, const InBubbleTest& inBubble, Bubble& bubble,
                  BubbleScratch& scratch) {
  scratch.queue.clear();
  scratch.queue.push_back(bubble.gate);
  scratch.distance[bubble.gate] = 0;
  bubble.depth = 0;
  bubble.deepest = 0;
  for (std::size_t head = 0; head < scratch.queue.size(); ++head) {
    const int v = scratch.queue[head];
    for (const SectorNumber* link = LinksBegin(graph, v); link != LinksEnd(graph, v); ++link) {
      const int w = *link;
      if (scratch.distance[w] >= 0 || !inBubble(w)) continue;
      scratch.distance[w] = scratch.distance[v] + 1;
      scratch.queue.push_back(w);
      if (scratch.distance[w] > bubble.depth ||
          (scratch.distance[w] == bubble.depth && w < bubble.deepest)) {
        bubble.depth = scratch.distance[w];
        bubble.deepest = w;
      }
    }
  }
  for (const int v : scratch.queue) scratch.distance[v] = -1;
}

bool PairLess(const WarpPair& a, const WarpPair& b) {
  return std::tie(a.from, a.to) < std::tie(b.from, b.to);
}

bool PairEqual(const WarpPair& a, const WarpPair& b) {
  return a.from == b.from && a.to == b.to;
}

// Sorting comes first because std::unique drops only neighbouring duplicates, such as a warp that
// a sector's record lists twice.
void SortPairs(std::vector<WarpPair>& pairs) {
  std::sort(pairs.begin(), pairs.end(), PairLess);
  pairs.erase(std::unique(pairs.begin(), pairs.end(), PairEqual), pairs.end());
}

// Describes the bubble of sectors (in any order) behind gate, whose sectors
// inBubble(s) tells, nested in the bubble of gate inside (0: none).
template <typename InBubbleTest>
Bubble DescribeBubble(const Universe& universe, const LinkGraph& graph,
                      const InBubbleTest& inBubble, SectorNumber gate, SectorNumber inside,
                      std::vector<SectorNumber> sectors, BubbleScratch& scratch) {
  const int n = universe.sectorCount;
  Bubble bubble{};
  bubble.gate = gate;
  bubble.sectors = std::move(sectors);
  std::sort(bubble.sectors.begin(), bubble.sectors.end());
  bubble.inside = inside;
  MeasureDepth(graph, inBubble, bubble, scratch);

  bool unexplored = false;
  for (const SectorNumber x : bubble.sectors) {
    const SectorRecord& record = universe.sectors[x];
    if (record.warpCount == 1) bubble.deadEnds.push_back(x);
    if (IsPortClass(record.portClass)) bubble.ports.push_back(x);
    for (int j = 1; j <= record.warpCount; ++j) {
      const SectorNumber y = record.warps[j];
      if (y < 1 || y > n) continue;
      if (universe.sectors[y].warpCount == 0) unexplored = true;
      if (y != gate && !inBubble(y)) bubble.oneWayExits.push_back({x, y});
    }
    const IncomingWarps& incoming = universe.incoming;
    for (int k = incoming.start[x]; k < incoming.start[x + 1]; ++k) {
      const SectorNumber from = incoming.from[k];
      if (from <= n && from != gate && !inBubble(from)) bubble.backDoors.push_back({from, x});
    }
  }
  SortPairs(bubble.backDoors);
  SortPairs(bubble.oneWayExits);
  bubble.kind = unexplored                    ? BubbleKind::Unsure
                : !bubble.backDoors.empty()   ? BubbleKind::Gapped
                : !bubble.oneWayExits.empty() ? BubbleKind::Leaky
                                              : BubbleKind::Sealed;
  return bubble;
}

// Describes the bubble of block, a block of tree other than the core.
Bubble DescribeTreeBubble(const Universe& universe, const LinkGraph& graph, const BlockTree& tree,
                          int block, BubbleScratch& scratch) {
  const SectorNumber gate = tree.parentGate[block];
  const int holder = tree.ownerBlock[gate];
  const auto first = tree.order.begin() + tree.firstPlace[block];
  return DescribeBubble(
      universe, graph, [&tree, block](int s) { return InBubble(tree, block, s); }, gate,
      holder == tree.core ? 0 : tree.parentGate[holder],
      std::vector<SectorNumber>(first, first + tree.behind[block]), scratch);
}

// Adds the components of linked sectors outside the core's, each with
// whether a course along warps from the core reaches it.
void FindIslands(const Universe& universe, const LinkGraph& graph, const LinkBlocks& blocks,
                 const BlockTree& tree, BubbleFigures& figures) {
  const int n = graph.sectorCount;
  std::vector<char> reached(n + 1, 0);
  std::vector<int> queue;
  queue.reserve(n);
  for (int k = blocks.start[tree.core]; k < blocks.start[tree.core + 1]; ++k) {
    reached[blocks.sectors[k]] = 1;
    queue.push_back(blocks.sectors[k]);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const SectorRecord& record = universe.sectors[queue[head]];
    for (int j = 1; j <= record.warpCount; ++j) {
      const int y = record.warps[j];
      if (y < 1 || y > n || reached[y]) continue;
      reached[y] = 1;
      queue.push_back(y);
    }
  }
  std::vector<char> seen(n + 1, 0);
  for (int root = 1; root <= n; ++root) {
    if (seen[root] || tree.ownerBlock[root] >= 0 || LinkCount(graph, root) == 0) continue;
    Island island{{root}, false};
    seen[root] = 1;
    for (std::size_t head = 0; head < island.sectors.size(); ++head) {
      const int v = island.sectors[head];
      island.reachable = island.reachable || reached[v] != 0;
      for (const SectorNumber* link = LinksBegin(graph, v); link != LinksEnd(graph, v); ++link) {
        if (seen[*link]) continue;
        seen[*link] = 1;
        island.sectors.push_back(*link);
      }
    }
    std::sort(island.sectors.begin(), island.sectors.end());
    figures.islands.push_back(std::move(island));
  }
}

}  // namespace

std::string_view BubbleKindName(BubbleKind kind) {
  switch (kind) {
    case BubbleKind::Unsure:
      return "unsure";
    case BubbleKind::Gapped:
      return "gapped";
    case BubbleKind::Leaky:
      return "leaky";
    case BubbleKind::Sealed:
      return "sealed";
  }
  return "unsure";
}

BubbleFigures FindBubbles(const Universe& universe, const BubbleSelection& selection) {
  const int sectorCount = universe.sectorCount;
  BubbleFigures figures;
  const LinkGraph graph = BuildLinkGraph(universe);
  const LinkBlocks blocks = FindLinkBlocks(graph);
  const BlockTree tree = BuildBlockTree(blocks, sectorCount);
  if (tree.core < 0) return figures;
  figures.core.assign(blocks.sectors.get() + blocks.start[tree.core],
                      blocks.sectors.get() + blocks.start[tree.core + 1]);
  std::sort(figures.core.begin(), figures.core.end());

  BubbleScratch scratch;
  scratch.distance.assign(sectorCount + 1, -1);
  scratch.queue.reserve(sectorCount);
  for (const int b : tree.treeBlocks) {
    if (b == tree.core) continue;
    const int size = tree.behind[b];
    if (size < selection.minSize || (selection.maxSize > 0 && size > selection.maxSize)) continue;
    if (!selection.nested && tree.ownerBlock[tree.parentGate[b]] != tree.core) continue;
    figures.bubbles.push_back(DescribeTreeBubble(universe, graph, tree, b, scratch));
  }
  // Largest first, then by gate, then by lowest sector.
  const auto order = [](const Bubble& bubble) {
    return std::tuple(-static_cast<long long>(bubble.sectors.size()), bubble.gate,
                      bubble.sectors.front());
  };
  std::sort(figures.bubbles.begin(), figures.bubbles.end(),
            [&order](const Bubble& a, const Bubble& b) { return order(a) < order(b); });
  FindIslands(universe, graph, blocks, tree, figures);
  return figures;
}

std::vector<SectorBubble> FindSectorBubbles(const Universe& universe,
                                            const std::vector<SectorNumber>& sectors) {
  std::vector<SectorBubble> found(sectors.size());
  const int n = universe.sectorCount;
  const LinkBlocks blocks = FindUniverseLinkBlocks(universe);
  const int core = FindCore(blocks);
  if (core < 0) return found;

  // A sector's bubble is the component of its links that avoid the core;
  // the one core sector those links reach is its gate. Reaching none, the
  // component is an island.
  enum : std::uint8_t { Unseen, InCore, InBubble };
  std::vector<std::uint8_t> markTable(n + 1, Unseen);
  // Plain pointers, which the byte stores of the marks cannot change.
  std::uint8_t* const mark = markTable.data();
  const SectorRecord* const records = universe.sectors.data();
  const std::int32_t* const incomingStart = universe.incoming.start.data();
  const SectorNumber* const incomingFrom = universe.incoming.from.data();
  for (int k = blocks.start[core]; k < blocks.start[core + 1]; ++k) {
    mark[blocks.sectors[k]] = InCore;
  }
  std::vector<SectorNumber> members;
  members.reserve(n);
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    const SectorNumber sector = sectors[i];
    if (!IsSector(universe, sector) || mark[sector] == InCore) continue;
    SectorNumber gate = 0;
    members.assign(1, sector);
    mark[sector] = InBubble;
    for (std::size_t head = 0; head < members.size(); ++head) {
      const SectorNumber v = members[head];
      const SectorRecord& record = records[v];
      for (int j = 1; j <= record.warpCount; ++j) {
        const SectorNumber w = record.warps[j];
        if (w < 1 || w > n || mark[w] == InBubble) continue;
        const SectorRecord& back = records[w];
        if (std::find(back.warps + 1, back.warps + 1 + back.warpCount, v) ==
            back.warps + 1 + back.warpCount) {
          continue;  // one way: no link
        }
        if (mark[w] == InCore) {
          gate = w;
          continue;
        }
        mark[w] = InBubble;
        members.push_back(w);
      }
    }
    if (gate != 0) {
      // The kind, as DescribeBubble derives it from the warps it lists.
      bool unexplored = false;
      bool backDoor = false;
      bool oneWayExit = false;
      for (const SectorNumber x : members) {
        const SectorRecord& record = records[x];
        for (int j = 1; j <= record.warpCount; ++j) {
          const SectorNumber y = record.warps[j];
          if (y < 1 || y > n) continue;
          unexplored = unexplored || records[y].warpCount == 0;
          oneWayExit = oneWayExit || (y != gate && mark[y] != InBubble);
        }
        for (int k = incomingStart[x]; k < incomingStart[x + 1]; ++k) {
          const SectorNumber from = incomingFrom[k];
          backDoor = backDoor || (from <= n && from != gate && mark[from] != InBubble);
        }
      }
      found[i].gate = gate;
      found[i].kind = unexplored   ? BubbleKind::Unsure
                      : backDoor   ? BubbleKind::Gapped
                      : oneWayExit ? BubbleKind::Leaky
                                   : BubbleKind::Sealed;
    }
    for (const SectorNumber x : members) mark[x] = Unseen;
  }
  return found;
}

}  // namespace halcyra
