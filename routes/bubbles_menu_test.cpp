// Bubbles against the menu's tunnels (D) and bottles (B) on the sample, the
// generated universes and random ones: what halcyra-chart(1) says of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "routes/bottlenecks.h"
#include "routes/bubbles.h"
#include "routes/bubbles_fixture.h"
#include "routes/dead_ends.h"

namespace halcyra {
namespace {

// Gives the figure universes plus 40 random ones over sectors 1..200. The seed is part of the
// name, so a failure traced as "random 7" can be rebuilt from that alone.
std::vector<testing::NamedUniverse> MenuUniverses() {
  std::vector<testing::NamedUniverse> universes = testing::FigureUniverses();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    universes.push_back({"random " + std::to_string(seed),
                         testing::LinkUniverse(testing::RandomLinkWords(seed, 200))});
  }
  return universes;
}

// The binary search relies on bubble.sectors being in ascending order.
bool Holds(const Bubble& bubble, int sector) {
  return std::binary_search(bubble.sectors.begin(), bubble.sectors.end(), sector);
}

// Whether every warp of sector, and every warp into it, goes both ways.
bool OnlyLinks(const Universe& universe, int sector) {
  const SectorRecord& record = universe.sectors[sector];
  for (int j = 1; j <= record.warpCount; ++j) {
    // A warp to an unexplored sector fails here, since such a sector has no warp back.
    if (record.warps[j] < 1 || !HasWarp(universe, record.warps[j], sector)) return false;
  }
  // The loop has matched the warps out, so this catches one-way warps in: with "1-2 3>2", sector 2
  // has one warp out but two in.
  return CountIncomingWarps(universe, sector) == record.warpCount;
}

TEST(BubblesAndMenu, ATunnelOfLinksIsAChainBubble) {
  auto tunnel = std::make_unique<Tunnel>();
  int chains = 0;
  for (const testing::NamedUniverse& u : MenuUniverses()) {
    SCOPED_TRACE(u.name);
    // Nested bubbles are needed here, because a tunnel may be a side branch deep inside a larger
    // bubble.
    const BubbleFigures all = FindBubbles(*u.universe, {1, 0, true});
    std::set<int> inBubbles;
    for (const Bubble& bubble : all.bubbles)
      inBubbles.insert(bubble.sectors.begin(), bubble.sectors.end());
    for (int d = 1; d <= MaxSector; ++d) {
      if (!IsDeadEnd(*u.universe, d) || !inBubbles.count(d)) continue;
      TraceTunnel(*u.universe, static_cast<SectorNumber>(d), *tunnel);
      std::vector<int> sectors;
      bool links = true;
      for (int k = 0; k < tunnel->length; ++k) {
        sectors.push_back(tunnel->sectors[k].sector);
        links = links && OnlyLinks(*u.universe, tunnel->sectors[k].sector);
      }
      // A tunnel with a one-way warp somewhere along it need not match a bubble, so it is passed
      // over.
      if (!links) continue;
      // Bubble sectors are ascending while the tunnel's come in the order traced, so the
      // comparison needs them sorted.
      std::sort(sectors.begin(), sectors.end());
      const auto chain = std::find_if(all.bubbles.begin(), all.bubbles.end(),
                                      [&](const Bubble& b) { return b.sectors == sectors; });
      // This has to stop the test, as the lines below dereference chain.
      ASSERT_NE(chain, all.bubbles.end()) << "the tunnel of " << d;
      EXPECT_EQ(chain->depth, tunnel->length) << d;
      EXPECT_EQ(chain->deepest, d);
      EXPECT_EQ(chain->kind, BubbleKind::Sealed);
      ++chains;
    }
  }
  // Without a floor the test would also pass if the skips above left nothing to compare.
  EXPECT_GT(chains, 1000);
}

TEST(BubblesAndMenu, ABottleFromABubbleEndsAtAGateHoldingItsDeadEnd) {
  auto bottles = std::make_unique<BottleFigures>();
  std::map<BubbleKind, int> checked;
  for (const testing::NamedUniverse& u : MenuUniverses()) {
    SCOPED_TRACE(u.name);
    const BubbleFigures all = FindBubbles(*u.universe, {1, 0, true});
    const BubbleFigures outermost = FindBubbles(*u.universe, {1, 0, false});
    ComputeBottles(*u.universe, 1, *bottles);
    for (int k = 0; k < bottles->listedCount; ++k) {
      const Bottle& bottle = bottles->listed[k];
      for (const Bubble& outer : outermost.bubbles) {
        if (!Holds(outer, bottle.deadEnd)) continue;
        // Gapped and Unsure bubbles are left out, so the claim is tested on Sealed and Leaky ones.
        if (outer.kind != BubbleKind::Sealed && outer.kind != BubbleKind::Leaky) continue;
        ++checked[outer.kind];
        // The gate of the outermost bubble, or of one inside it, that holds the dead end.
        const bool atGate =
            std::any_of(all.bubbles.begin(), all.bubbles.end(), [&](const Bubble& b) {
              // A bottle may end at an inner gate, as long as that gate is the outermost one or
              // lies within the outermost bubble.
              return b.gate == bottle.end && Holds(b, bottle.deadEnd) &&
                     (b.gate == outer.gate || Holds(outer, b.gate));
            });
        EXPECT_TRUE(atGate) << "the bottle of " << bottle.deadEnd << " ends at " << bottle.end;
      }
    }
  }
  // A kind that was not met reads as 0 from the map and fails the floor.
  EXPECT_GT(checked[BubbleKind::Sealed], 500);
  EXPECT_GT(checked[BubbleKind::Leaky], 50);
}

}  // namespace
}  // namespace halcyra
