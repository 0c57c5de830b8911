// The bubble analysis against plain searches: on random small universes,
// every bubble of a brute force (each sector's removal in turn) with its
// figures; on generated universes, the gate of every sealed bubble on every
// course into and out of it, by dominators of the warp graph and its reverse.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "routes/bubbles.h"
#include "routes/bubbles_fixture.h"
#include "universe/database_reader.h"
#include "universe/reader_notes.h"

namespace halcyra {
namespace {

using Adjacency = std::vector<std::set<int>>;

// The links of sectors 1..MaxSector, plainly.
Adjacency PlainLinks(const Universe& universe) {
  // Compares every pair of sectors through HasWarp and does not use BuildLinkGraph, so that a
  // mistake there cannot hide in the expected values too. Slot 0 stays empty, as sectors count
  // from 1.
  Adjacency links(MaxSector + 1);
  for (int a = 1; a <= MaxSector; ++a) {
    for (int b = 1; b <= MaxSector; ++b) {
      if (a != b && HasWarp(universe, static_cast<SectorNumber>(a), b) &&
          HasWarp(universe, static_cast<SectorNumber>(b), a)) {
        links[a].insert(b);
      }
    }
  }
  return links;
}

// The sectors reached from start along links, never entering removed.
std::vector<int> Component(const Adjacency& links, int start, int removed) {
  // Passing 0 as removed takes nothing away, since no sector has that number. The start itself is
  // not compared with removed, so callers must choose a different one.
  std::vector<char> seen(links.size(), 0);
  std::vector<int> reached{start};
  seen[start] = 1;
  for (std::size_t head = 0; head < reached.size(); ++head) {
    for (const int w : links[reached[head]]) {
      if (w == removed || seen[w]) continue;
      seen[w] = 1;
      reached.push_back(w);
    }
  }
  // Ascending order is relied on by Holds, by the search for the lowest deepest sector and by the
  // comparison with Bubble::sectors.
  std::sort(reached.begin(), reached.end());
  return reached;
}

bool Holds(const std::vector<int>& sectors, int s) {
  return std::binary_search(sectors.begin(), sectors.end(), s);
}

// Links from the gate to the farthest sector, plainly along every link.
std::pair<int, int> PlainDepth(const Adjacency& links, int gate, const std::vector<int>& sectors) {
  // This search is free to leave the bubble, unlike the one in bubbles.cpp. Equal depths therefore
  // also confirm that confining the search to the bubble loses no shorter way.
  std::map<int, int> distance{{gate, 0}};
  std::vector<int> queue{gate};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    for (const int w : links[queue[head]]) {
      if (distance.count(w)) continue;
      distance[w] = distance[queue[head]] + 1;
      queue.push_back(w);
    }
  }
  int depth = -1;
  int deepest = 0;
  for (const int s : sectors) {
    // The strict comparison keeps the first sector at the greatest depth, which is the lowest
    // because sectors ascend. Starting at -1 makes the first sector count in any case, and at()
    // throws if a sector cannot be reached from the gate.
    if (distance.at(s) > depth) std::tie(depth, deepest) = std::pair(distance.at(s), s);
  }
  return {depth, deepest};
}

// A bubble as the brute force describes it, kind and nesting included.
using PlainBubble =
    std::tuple<int, std::vector<int>, int, int, std::string, std::vector<std::pair<int, int>>,
               std::vector<std::pair<int, int>>, int>;

// Turns warps into std::pair, and the whole bubble into a tuple, to get the == and < that the
// comparison and sorting need. The size, dead ends and ports are left out, so the brute force does
// not check them.
PlainBubble Plain(const Bubble& b) {
  std::vector<std::pair<int, int>> in;
  std::vector<std::pair<int, int>> out;
  for (const WarpPair& p : b.backDoors) in.emplace_back(p.from, p.to);
  for (const WarpPair& p : b.oneWayExits) out.emplace_back(p.from, p.to);
  return {b.gate, b.sectors, b.depth, b.deepest, std::string(BubbleKindName(b.kind)),
          in,     out,       b.inside};
}

// Every bubble: for every sector g of the core's component, the components
// of that component less g that hold no core sector.
std::vector<PlainBubble> BruteForceBubbles(const Universe& universe, const Adjacency& links,
                                           const std::vector<int>& core) {
  // Works in two passes: the first collects all pockets, the second describes them. The nesting of
  // a pocket depends on the others, so it cannot be settled while they are still being found.
  std::vector<PlainBubble> found;
  if (core.empty()) return found;
  const std::set<int> coreSet(core.begin(), core.end());
  // Any core sector would do as the start, because the core is linked together.
  const std::vector<int> component = Component(links, core[0], 0);
  std::vector<std::pair<int, std::vector<int>>> pockets;
  std::vector<char> done(links.size());
  for (const int g : component) {
    std::fill(done.begin(), done.end(), 0);
    // Marking g as done keeps it from being used as a start, which Component would not refuse.
    done[g] = 1;
    for (const int start : component) {
      if (done[start]) continue;
      const std::vector<int> part = Component(links, start, g);
      for (const int s : part) done[s] = 1;
      bool holdsCore = false;
      for (const int s : part) holdsCore = holdsCore || coreSet.count(s) > 0;
      // Taking away a sector that separates nothing leaves one part, which holds core sectors and
      // is dropped. A sector with two pockets behind it yields two entries with the same g.
      if (!holdsCore) pockets.emplace_back(g, part);
    }
  }
  for (const auto& [g, part] : pockets) {
    const auto [depth, deepest] = PlainDepth(links, g, part);
    std::vector<std::pair<int, int>> in;
    std::vector<std::pair<int, int>> out;
    bool unexplored = false;
    // Scans the warps of all sectors rather than an index of incoming ones, so back doors are
    // found without relying on universe.incoming.
    for (int x = 1; x <= MaxSector; ++x) {
      const SectorRecord& record = universe.sectors[x];
      for (int j = 1; j <= record.warpCount; ++j) {
        const int y = record.warps[j];
        if (y < 1) continue;
        const bool xIn = Holds(part, x);
        const bool yIn = Holds(part, y);
        if (xIn && universe.sectors[y].warpCount == 0) unexplored = true;
        if (yIn && !xIn && x != g) in.emplace_back(x, y);
        if (xIn && !yIn && y != g) out.emplace_back(x, y);
      }
    }
    for (auto* pairs : {&in, &out}) {
      std::sort(pairs->begin(), pairs->end());
      pairs->erase(std::unique(pairs->begin(), pairs->end()), pairs->end());
    }
    const char* kind = unexplored     ? "unsure"
                       : !in.empty()  ? "gapped"
                       : !out.empty() ? "leaky"
                                      : "sealed";
    // The nearest bubble holding the gate is the smallest that holds it.
    int inside = 0;
    std::size_t insideSize = 0;
    for (const auto& [g2, part2] : pockets) {
      // Pockets that hold the same sector lie one within another, so the smallest is the
      // innermost. If g lies in pockets of 12 and 5 sectors, the gate of the one with 5 is taken.
      if (Holds(part2, g) && (inside == 0 || part2.size() < insideSize)) {
        inside = g2;
        insideSize = part2.size();
      }
    }
    found.emplace_back(g, part, depth, deepest, kind, in, out, inside);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Whether the sectors of core form a block: linked together, and still so
// without any one of them.
bool IsBiconnected(const Adjacency& links, const std::vector<int>& core) {
  const std::set<int> set(core.begin(), core.end());
  // Links that leave the core are dropped, so that a detour through other sectors cannot make the
  // core look connected.
  Adjacency inner(links.size());
  for (const int s : core) {
    for (const int t : links[s]) {
      if (set.count(t)) inner[s].insert(t);
    }
  }
  if (Component(inner, core[0], 0).size() != core.size()) return false;
  // For a pair the link between them is enough: removing one leaves a single sector, which is
  // trivially connected.
  if (core.size() <= 2) return true;
  for (const int removed : core) {
    // The start must differ from the removed sector; with three or more sectors, core[1] is there
    // to stand in for core[0].
    const int start = removed == core[0] ? core[1] : core[0];
    if (Component(inner, start, removed).size() != core.size() - 1) return false;
  }
  return true;
}

TEST(BubblesCheck, EqualABruteForceOnRandomSmallUniverses) {
  // Totals over all seeds, checked at the end, so that the test cannot pass by comparing empty
  // lists.
  int bubbles = 0;
  int islands = 0;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The second argument runs from 10 to 49: seed 39 gives 49 and seed 40 starts again at 10.
    const auto universe = testing::LinkUniverse(testing::RandomLinkWords(seed, 10 + seed % 40));
    // Asks for sizes from 1 without upper limit, nested ones included, because the brute force
    // finds every bubble.
    const BubbleFigures figures = FindBubbles(*universe, {1, 0, true});
    const Adjacency links = PlainLinks(*universe);
    if (!figures.core.empty()) {
      ASSERT_TRUE(IsBiconnected(links, figures.core));
    }
    std::vector<PlainBubble> found;
    for (const Bubble& b : figures.bubbles) found.push_back(Plain(b));
    // Both sides are sorted by the same tuple order, so the order in which FindBubbles returns its
    // bubbles plays no part here.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, BruteForceBubbles(*universe, links, figures.core));
    bubbles += static_cast<int>(found.size());
    islands += static_cast<int>(figures.islands.size());
  }
  // The random universes hold plenty of both.
  EXPECT_GT(bubbles, 500);
  EXPECT_GT(islands, 20);
}

TEST(BubblesCheck, EqualABruteForceOnTheSampleAndGeneratedUniverses) {
  for (const testing::NamedUniverse& u : testing::FigureUniverses()) {
    SCOPED_TRACE(u.name);
    const BubbleFigures figures = FindBubbles(*u.universe, {1, 0, true});
    const Adjacency links = PlainLinks(*u.universe);
    if (!figures.core.empty()) {
      ASSERT_TRUE(IsBiconnected(links, figures.core));
    }
    std::vector<PlainBubble> found;
    for (const Bubble& b : figures.bubbles) found.push_back(Plain(b));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, BruteForceBubbles(*u.universe, links, figures.core));
  }
}

// Every sector's outermost bubble, looked up alone, has the gate and kind
// of the one holding it among all the outermost bubbles.
void ExpectSectorBubblesAsFound(const Universe& universe) {
  const BubbleFigures figures = FindBubbles(universe, {1, 0, false});
  std::vector<const Bubble*> holder(universe.sectorCount + 2, nullptr);
  for (const Bubble& b : figures.bubbles) {
    for (const int s : b.sectors) {
      ASSERT_EQ(holder[s], nullptr) << "outermost bubbles overlap at " << s;
      holder[s] = &b;
    }
  }
  std::vector<SectorNumber> sectors;
  for (int s = 0; s <= universe.sectorCount + 1; ++s) sectors.push_back(s);
  // Sought in a scrambled order too, and one sector twice, so that what one
  // look-up leaves behind cannot pass for the next one's answer.
  for (std::size_t k = 1; k + 1 < sectors.size(); k += 2) std::swap(sectors[k], sectors[k + 1]);
  sectors.push_back(sectors[sectors.size() / 2]);
  const std::vector<SectorBubble> found = FindSectorBubbles(universe, sectors);
  ASSERT_EQ(found.size(), sectors.size());
  for (std::size_t k = 0; k < sectors.size(); ++k) {
    const SectorNumber s = sectors[k];
    const Bubble* expected = s >= 1 && s <= universe.sectorCount ? holder[s] : nullptr;
    EXPECT_EQ(found[k].gate, expected ? expected->gate : 0) << "sector " << s;
    if (expected) {
      EXPECT_EQ(BubbleKindName(found[k].kind), BubbleKindName(expected->kind)) << "sector " << s;
    }
  }
}

TEST(BubblesCheck, OneSectorsBubbleIsTheOneTheWholeAnalysisFinds) {
  for (unsigned seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectSectorBubblesAsFound(
        *testing::LinkUniverse(testing::RandomLinkWords(seed, 10 + seed % 90)));
  }
  for (const testing::NamedUniverse& u : testing::FigureUniverses()) {
    SCOPED_TRACE(u.name);
    ExpectSectorBubblesAsFound(*u.universe);
  }
  // A generated universe of 20,000 sectors, read at its size.
  auto large = std::make_unique<Universe>();
  SizeUniverse(*large, 20000);
  struct Silent : ReaderNotes {
    void Report(std::string_view) override {}
    void Warning(std::string_view) override {}
  } notes;
  ASSERT_EQ(ReadDatabase(notes, *large,
                         testing::ReadFileBytes(std::string(HALCYRA_TEST_UNIVERSES) +
                                                "/realistic-20000.txt"))
                .outcome,
            DatabaseOutcome::Read);
  SCOPED_TRACE("realistic-20000");
  ExpectSectorBubblesAsFound(*large);
}

// Immediate dominators of the warp graph (or of its reverse) from a root
// joined to every core sector, by the Cooper-Harvey-Kennedy iteration;
// -1 for a sector not reached, 0 for the root.
std::vector<int> Dominators(const Universe& universe, const std::vector<int>& core, bool reverse) {
  // Index 0 is the added root, free because sectors count from 1. With reverse set, each warp x ->
  // y is entered as y -> x, so a way from the root to x stands for a course from x to the core.
  std::vector<std::vector<int>> next(MaxSector + 1);
  std::vector<std::vector<int>> previous(MaxSector + 1);
  for (int x = 1; x <= MaxSector; ++x) {
    const SectorRecord& record = universe.sectors[x];
    for (int j = 1; j <= record.warpCount; ++j) {
      const int y = record.warps[j];
      if (y < 1) continue;
      next[reverse ? y : x].push_back(reverse ? x : y);
      previous[reverse ? x : y].push_back(reverse ? y : x);
    }
  }
  next[0] = core;
  for (const int c : core) previous[c].push_back(0);
  // Reverse postorder from the root, without recursion.
  std::vector<int> rank(MaxSector + 1, -1);
  std::vector<int> postorder;
  std::vector<char> seen(MaxSector + 1, 0);
  // Each entry is a vertex and the index of its next successor to try, which takes the place of a
  // recursive call's state.
  std::vector<std::pair<int, std::size_t>> stack{{0, 0}};
  seen[0] = 1;
  while (!stack.empty()) {
    auto& [v, k] = stack.back();
    if (k < next[v].size()) {
      const int w = next[v][k++];
      if (!seen[w]) {
        seen[w] = 1;
        // Growing the stack may move its entries and leave v and k dangling, so k is advanced
        // beforehand and neither is used again before the next round.
        stack.emplace_back(w, 0);
      }
      continue;
    }
    rank[v] = static_cast<int>(postorder.size());
    postorder.push_back(v);
    stack.pop_back();
  }
  std::vector<int> idom(MaxSector + 1, -1);
  idom[0] = 0;
  // Climbs from whichever side has the lower rank until both meet. A dominator finishes later in
  // the search and so ranks higher, with the root on top. If 3 and 4 both have 2 as immediate
  // dominator, intersect(3, 4) climbs from each to 2.
  auto intersect = [&](int a, int b) {
    while (a != b) {
      while (rank[a] < rank[b]) a = idom[a];
      while (rank[b] < rank[a]) b = idom[b];
    }
    return a;
  };
  // Cycles of warps can make an early choice too low in the tree, so passes repeat until one
  // changes nothing.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto v = postorder.rbegin(); v != postorder.rend(); ++v) {
      if (*v == 0) continue;
      int chosen = -1;
      for (const int p : previous[*v]) {
        // Skips predecessors that have no dominator yet, as well as those the root does not reach;
        // intersect could not climb from either.
        if (idom[p] == -1) continue;
        chosen = chosen == -1 ? p : intersect(p, chosen);
      }
      if (idom[*v] != chosen) {
        idom[*v] = chosen;
        changed = true;
      }
    }
  }
  return idom;
}

// Follows the immediate dominators up to the root; a sector dominates itself. x must have been
// reached, since an entry of -1 would be used as an index.
bool Dominates(const std::vector<int>& idom, int d, int x) {
  for (int v = x; v != 0; v = idom[v]) {
    if (v == d) return true;
  }
  return false;
}

TEST(BubblesCheck, TheGateOfASealedBubbleIsOnEveryCourseInAndOut) {
  std::vector<testing::NamedUniverse> universes = testing::FigureUniverses();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    universes.push_back({"random " + std::to_string(seed),
                         testing::LinkUniverse(testing::RandomLinkWords(seed, 200))});
  }
  int sealed = 0;
  for (const testing::NamedUniverse& u : universes) {
    SCOPED_TRACE(u.name);
    const BubbleFigures figures = FindBubbles(*u.universe, {1, 0, true});
    // The two directions cover the two halves of the claim: the warps as they are for courses into
    // the bubble, the reversed ones for courses out of it.
    const std::vector<int> in = Dominators(*u.universe, figures.core, false);
    const std::vector<int> out = Dominators(*u.universe, figures.core, true);
    for (const Bubble& bubble : figures.bubbles) {
      // The other kinds have, or may have, a warp that passes the gate by, so the claim is made
      // for sealed bubbles alone.
      if (bubble.kind != BubbleKind::Sealed) continue;
      ++sealed;
      for (const int x : bubble.sectors) {
        // ASSERT rather than EXPECT: Dominates needs a reached sector, so the test must stop here
        // if there is none.
        ASSERT_NE(in[x], -1) << x << " behind " << bubble.gate << " is reached";
        ASSERT_NE(out[x], -1) << x << " behind " << bubble.gate << " reaches the core";
        EXPECT_TRUE(Dominates(in, bubble.gate, x)) << "into " << x << " past " << bubble.gate;
        EXPECT_TRUE(Dominates(out, bubble.gate, x)) << "out of " << x << " past " << bubble.gate;
      }
    }
  }
  // Guards against a pass in which hardly any sealed bubble was examined.
  EXPECT_GT(sealed, 100);
}

}  // namespace
}  // namespace halcyra
