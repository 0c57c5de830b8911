// The bubble analysis on small universes drawn by hand: each kind of
// bubble, nesting, islands, and the shapes that trip a search up.
#include "routes/bubbles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routes/bubbles_fixture.h"

namespace halcyra {
namespace {

using testing::LinkUniverse;

// The core: a ring of six with a chord, 1-2-3-4-5-6-1 and 1-4.
constexpr std::string_view Core = "1-2 2-3 3-4 4-5 5-6 6-1 1-4 ";

// Turns the pairs into plain {from, to} vectors, keeping their order, so that they compare with
// the literals in the cases and print readably on a failure.
std::vector<std::vector<int>> Pairs(const std::vector<WarpPair>& pairs) {
  std::vector<std::vector<int>> plain;
  for (const WarpPair& pair : pairs) plain.push_back({pair.from, pair.to});
  return plain;
}

// One pocket hung on the core and the figures expected of it. The cases fill the fields by
// position, so a field added or moved here means changing each case.
struct BubbleCase {
  const char* name;
  std::string words;  // added to Core
  int gate;
  std::vector<int> sectors;
  int depth;
  // Where several sectors are equally deep the lowest is expected: in the loop 20-21-22-23 both 21
  // and 22 are two steps from gate 2, and the answer is 21.
  int deepest;
  // The cases fix a precedence. A back door together with an exit gives Gapped, not Leaky, and an
  // exit to an unexplored sector gives Unsure even when there is a back door as well.
  BubbleKind kind;
  // Warps from outside into the bubble that do not come from its gate, in ascending order: "5>31
  // 2>31" is expected as {2, 31}, {5, 31}.
  std::vector<std::vector<int>> backDoors;
  // Warps from the bubble to a sector outside it other than the gate, so 41>6 counts while 21>2
  // behind gate 2 does not.
  std::vector<std::vector<int>> oneWayExits;
  // Warps out decide this: 31 has one warp, to 30, and stays a dead end despite two back doors,
  // while 41 with its second warp 41>6 is none.
  std::vector<int> deadEnds;
};

TEST(Bubbles, EachKindOfBubbleWithItsFigures) {
  const BubbleCase cases[] = {
      {"branched, five sectors",
       "1-10 10-11 10-12 12-13 12-14",
       1,
       {10, 11, 12, 13, 14},
       3,
       13,
       BubbleKind::Sealed,
       {},
       {},
       {11, 13, 14}},
      {"a loop with no dead end",
       "2-20 20-21 21-22 22-23 23-2",
       2,
       {20, 21, 22, 23},
       2,
       21,
       BubbleKind::Sealed,
       {},
       {},
       {}},
      {"the gate linked twice into it",
       "6-60 6-61 60-61",
       6,
       {60, 61},
       1,
       60,
       BubbleKind::Sealed,
       {},
       {},
       {}},
      {"a back door",
       "3-30 30-31 5>31 2>31",
       3,
       {30, 31},
       2,
       31,
       BubbleKind::Gapped,
       {{2, 31}, {5, 31}},
       {},
       {31}},
      {"a one-way exit",
       "4-40 40-41 41>6 40>4",
       4,
       {40, 41},
       2,
       41,
       BubbleKind::Leaky,
       {},
       {{41, 6}},
       {}},
      {"a back door and an exit",
       "4-40 40-41 41>6 5>40",
       4,
       {40, 41},
       2,
       41,
       BubbleKind::Gapped,
       {{5, 40}},
       {{41, 6}},
       {}},
      {"an unexplored sector",
       "5-50 50-51 51>999 3>50",
       5,
       {50, 51},
       2,
       51,
       BubbleKind::Unsure,
       {{3, 50}},
       {{51, 999}},
       {}},
      {"self-warps and repeated warps",
       "1-10 1-10 10-11 11>11 10>10 11-10",
       1,
       {10, 11},
       2,
       11,
       BubbleKind::Sealed,
       {},
       {},
       {}},
      {"a warp to the gate is no exit",
       "2-20 20>2 20-21 21>2",
       2,
       {20, 21},
       2,
       21,
       BubbleKind::Sealed,
       {},
       {},
       {}},
  };
  for (const BubbleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto universe = LinkUniverse(std::string(Core) + c.words);
    const BubbleFigures figures = FindBubbles(*universe);
    EXPECT_EQ(figures.core, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(figures.bubbles.size(), 1u);
    const Bubble& bubble = figures.bubbles[0];
    EXPECT_EQ(bubble.gate, c.gate);
    EXPECT_EQ(bubble.sectors, c.sectors);
    EXPECT_EQ(bubble.depth, c.depth);
    EXPECT_EQ(bubble.deepest, c.deepest);
    EXPECT_EQ(BubbleKindName(bubble.kind), BubbleKindName(c.kind));
    EXPECT_EQ(Pairs(bubble.backDoors), c.backDoors);
    EXPECT_EQ(Pairs(bubble.oneWayExits), c.oneWayExits);
    EXPECT_EQ(bubble.deadEnds, c.deadEnds);
    EXPECT_EQ(bubble.inside, 0);
    EXPECT_TRUE(figures.islands.empty());
  }
}

TEST(Bubbles, NestedBubblesNameTheGateHoldingTheirs) {
  // 1 | 10 [11] [12 | 13 14 [15-16 loop behind 14]]
  const auto universe =
      LinkUniverse(std::string(Core) + "1-10 10-11 10-12 12-13 12-14 14-15 15-16 16-14 13@2 15@8");
  const BubbleFigures outermost = FindBubbles(*universe);
  ASSERT_EQ(outermost.bubbles.size(), 1u);
  EXPECT_EQ(outermost.bubbles[0].sectors, (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
  // Steps from gate 1 run 10, 12, 14 and then 15 or 16, which makes 4. The tie goes to 15.
  EXPECT_EQ(outermost.bubbles[0].depth, 4);
  EXPECT_EQ(outermost.bubbles[0].deepest, 15);
  EXPECT_EQ(outermost.bubbles[0].ports, (std::vector<int>{13, 15}));

  const BubbleFigures all = FindBubbles(*universe, {1, 0, true});
  struct Expected {
    int gate;
    std::vector<int> sectors;
    // The gate of the next bubble outwards: {15, 16} behind 14 lies in {14, 15, 16}, whose gate is
    // 12.
    int inside;
  };
  // Larger bubbles come first, here 7, 5, 3, 2, 1 and 1 sectors. The two single ones follow in
  // ascending order.
  const Expected expected[] = {
      {1, {10, 11, 12, 13, 14, 15, 16}, 0},
      {10, {12, 13, 14, 15, 16}, 1},
      {12, {14, 15, 16}, 10},
      {14, {15, 16}, 12},
      {10, {11}, 1},
      {12, {13}, 10},
  };
  ASSERT_EQ(all.bubbles.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(all.bubbles[k].gate, expected[k].gate);
    EXPECT_EQ(all.bubbles[k].sectors, expected[k].sectors);
    EXPECT_EQ(all.bubbles[k].inside, expected[k].inside);
  }
  // The size limits apply to nested bubbles too.
  const BubbleFigures middle = FindBubbles(*universe, {2, 3, true});
  // Of the sizes 7, 5, 3, 2, 1 and 1, the limits 2 to 3 keep the bubbles behind 12 and 14.
  ASSERT_EQ(middle.bubbles.size(), 2u);
  EXPECT_EQ(middle.bubbles[0].gate, 12);
  EXPECT_EQ(middle.bubbles[1].gate, 14);
  // Outermost only, the limits filter that list: the one outermost is too big.
  EXPECT_TRUE(FindBubbles(*universe, {2, 3, false}).bubbles.empty());
}

TEST(Bubbles, TheExampleDrawnInTheManual) {
  // The core is the ring 1-2-4-3. The warp 13>2 leads back into it without passing gate 4, which
  // makes the outer bubble Leaky.
  const auto universe = LinkUniverse("1-2 2-4 4-3 3-1 4-10 10-11 10-12 12-13 13>2");
  const BubbleFigures figures = FindBubbles(*universe, {1, 0, true});
  EXPECT_EQ(figures.core, (std::vector<int>{1, 2, 3, 4}));
  // The fourth is {13} behind 12, which is counted here but not looked at below.
  ASSERT_EQ(figures.bubbles.size(), 4u);
  const Bubble& outer = figures.bubbles[0];
  EXPECT_EQ(outer.gate, 4);
  EXPECT_EQ(outer.sectors, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_EQ(outer.depth, 3);
  EXPECT_EQ(outer.deepest, 13);
  EXPECT_EQ(outer.kind, BubbleKind::Leaky);
  EXPECT_EQ(figures.bubbles[1].gate, 10);
  EXPECT_EQ(figures.bubbles[1].sectors, (std::vector<int>{12, 13}));
  EXPECT_EQ(figures.bubbles[2].gate, 10);
  EXPECT_EQ(figures.bubbles[2].sectors, (std::vector<int>{11}));
}

TEST(Bubbles, IslandsAreNeverBubbles) {
  // 70-71-72 no course reaches; 80-81 reached by a one-way warp from the
  // core; 90-91 reached only through the island 80-81; 95 alone is no island.
  const auto universe =
      LinkUniverse(std::string(Core) + "70-71 71-72 72>3 2>80 80-81 81>90 90-91 95>1 3>95");
  const BubbleFigures figures = FindBubbles(*universe, {1, 0, true});
  EXPECT_TRUE(figures.bubbles.empty());
  ASSERT_EQ(figures.islands.size(), 3u);
  EXPECT_EQ(figures.islands[0].sectors, (std::vector<int>{70, 71, 72}));
  // The warp 72>3 leads out of this island, and no warp leads in.
  EXPECT_FALSE(figures.islands[0].reachable);
  EXPECT_EQ(figures.islands[1].sectors, (std::vector<int>{80, 81}));
  EXPECT_TRUE(figures.islands[1].reachable);
  EXPECT_EQ(figures.islands[2].sectors, (std::vector<int>{90, 91}));
  // The course runs over two one-way warps, 2>80 and then 81>90, so reaching has to carry on
  // through another island.
  EXPECT_TRUE(figures.islands[2].reachable);
}

TEST(Bubbles, PocketsOfAnIslandAreNoBubbles) {
  // The island 70-71-72-70 has a pocket 73 behind 70; the core's own
  // pocket 10 is a bubble.
  const auto universe = LinkUniverse(std::string(Core) + "70-71 71-72 72-70 70-73 73-74 1-10");
  const BubbleFigures figures = FindBubbles(*universe, {1, 0, true});
  ASSERT_EQ(figures.bubbles.size(), 1u);
  EXPECT_EQ(figures.bubbles[0].gate, 1);
  ASSERT_EQ(figures.islands.size(), 1u);
  // The pocket 73-74 is listed among the island's own sectors instead of being split off behind
  // 70.
  EXPECT_EQ(figures.islands[0].sectors, (std::vector<int>{70, 71, 72, 73, 74}));
}

TEST(Bubbles, UniversesWithoutLinksHaveNoCore) {
  // A ring of one-way warps and a self-warp repeated are not links, so they give neither a core
  // nor an island.
  for (const char* words : {"", "1>2 2>3 3>1 4>4 4>4"}) {
    SCOPED_TRACE(words);
    // The universe is a temporary that is gone after this statement, so the figures read below
    // must not refer into it.
    const BubbleFigures figures = FindBubbles(*LinkUniverse(words), {1, 0, true});
    EXPECT_TRUE(figures.core.empty());
    EXPECT_TRUE(figures.bubbles.empty());
    EXPECT_TRUE(figures.islands.empty());
  }
}

TEST(Bubbles, CoreTiesGoToTheBlockWithTheLowestSectors) {
  // Two triangles and a bridge of two: the triangle holding 2 wins over the
  // one holding 5, though 9 is found first.
  const BubbleFigures shared = FindBubbles(*LinkUniverse("9-5 5-6 6-9 9-3 3-2 2-4 4-3"));
  // Both triangles have three sectors, so size does not settle it.
  EXPECT_EQ(shared.core, (std::vector<int>{2, 3, 4}));
  ASSERT_EQ(shared.bubbles.size(), 1u);
  // The bridge 9-3 meets the core at 3, and the losing triangle becomes the pocket behind it.
  EXPECT_EQ(shared.bubbles[0].gate, 3);
  EXPECT_EQ(shared.bubbles[0].sectors, (std::vector<int>{5, 6, 9}));
  // Two triangles sharing their lowest sector: the next lowest decides.
  const BubbleFigures lowest = FindBubbles(*LinkUniverse("1-7 7-8 8-1 1-3 3-9 9-1"));
  // The blocks are {1, 3, 9} and {1, 7, 8}. Sector 1 is in both, and 3 comes before 7.
  EXPECT_EQ(lowest.core, (std::vector<int>{1, 3, 9}));
  ASSERT_EQ(lowest.bubbles.size(), 1u);
  EXPECT_EQ(lowest.bubbles[0].sectors, (std::vector<int>{7, 8}));
  // A single link is the core of a universe of one link.
  const BubbleFigures link = FindBubbles(*LinkUniverse("4-7 7>9"), {1, 0, true});
  // The one-way warp 7>9 adds nothing to the core, as it is no link.
  EXPECT_EQ(link.core, (std::vector<int>{4, 7}));
  EXPECT_TRUE(link.bubbles.empty());
}

TEST(SectorBubbles, EachSectorGetsTheGateAndKindOfTheOutermostBubbleHoldingIt) {
  // The nesting of NestedBubblesNameTheGateHoldingTheirs; a pocket 20 behind
  // 3 warping to the unexplored 99; 30 behind 5 with a back door from 6 and
  // 40 behind 6 with a one-way exit to 2; the island 70-71, the one-way
  // visitor 95.
  const auto universe = LinkUniverse(std::string(Core) +
                                     "1-10 10-11 10-12 12-13 12-14 14-15 15-16 16-14 3-20 20>99 "
                                     "5-30 6>30 6-40 40>2 70-71 71>1 2>95 95>1");
  struct Case {
    SectorNumber sector;
    SectorNumber gate;  // 0: in no bubble
    BubbleKind kind;
  };
  const Case cases[] = {
      {1, 0, BubbleKind::Sealed},                                // a gate lies in the core
      {4, 0, BubbleKind::Sealed},                                // in the core
      {10, 1, BubbleKind::Sealed},                               // the gate of nested bubbles
      {11, 1, BubbleKind::Sealed}, {16, 1, BubbleKind::Sealed},  // deep inside
      {20, 3, BubbleKind::Unsure},  // its warp leads to an unexplored sector
      {30, 5, BubbleKind::Gapped},  // 6 warps into it
      {40, 6, BubbleKind::Leaky},   // it warps out to 2
      {70, 0, BubbleKind::Sealed},  // an island
      {95, 0, BubbleKind::Sealed},  // no link
      {99, 0, BubbleKind::Sealed},  // unexplored
      {0, 0, BubbleKind::Sealed},  {1001, 0, BubbleKind::Sealed},  // no such sector
      {12, 1, BubbleKind::Sealed},                                 // a second look into one bubble
  };
  std::vector<SectorNumber> sectors;
  for (const Case& c : cases) sectors.push_back(c.sector);
  const std::vector<SectorBubble> found = FindSectorBubbles(*universe, sectors);
  ASSERT_EQ(found.size(), sectors.size());
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].sector);
    EXPECT_EQ(found[k].gate, cases[k].gate);
    if (cases[k].gate != 0) {
      EXPECT_EQ(found[k].kind, cases[k].kind);
    }
  }
}

TEST(Bubbles, ALongChainNeedsNoDeepRecursion) {
  // A chain of 990 sectors behind sector 1 of a triangle: a search that
  // recursed once per sector would run deep here.
  std::string words = "1-2 2-3 3-1 ";
  for (int s = 3; s < MaxSector; ++s)
    words += std::to_string(s) + '-' + std::to_string(s + 1) + ' ';
  const BubbleFigures figures = FindBubbles(*LinkUniverse(words));
  ASSERT_EQ(figures.bubbles.size(), 1u);
  EXPECT_EQ(figures.bubbles[0].gate, 3);
  EXPECT_EQ(figures.bubbles[0].sectors.size(), static_cast<std::size_t>(MaxSector - 3));
  EXPECT_EQ(figures.bubbles[0].depth, MaxSector - 3);
  EXPECT_EQ(figures.bubbles[0].deepest, MaxSector);
  EXPECT_EQ(figures.bubbles[0].deadEnds, (std::vector<int>{MaxSector}));
}

}  // namespace
}  // namespace halcyra
