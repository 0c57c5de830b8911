#include "routes/link_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "routes/bubbles_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

// The blocks, each as its ascending sectors, in ascending order.
std::vector<std::vector<int>> Sorted(const LinkBlocks& blocks) {
  std::vector<std::vector<int>> sorted;
  for (int b = 0; b < blocks.blockCount; ++b) {
    std::vector<int> block(blocks.sectors.get() + blocks.start[b],
                           blocks.sectors.get() + blocks.start[b + 1]);
    std::sort(block.begin(), block.end());
    sorted.push_back(block);
  }
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// The search over the universe's warps, testing links as it walks them,
// finds the blocks of the search over the built link graph: with one-way
// warps, repeated warps, self-warps, warps to unexplored sectors and warps
// into sector 0 all about.
TEST(FindUniverseLinkBlocks, FindsTheBlocksOfTheLinkGraph) {
  std::vector<testing::NamedUniverse> universes;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    universes.push_back({"random " + std::to_string(seed),
                         testing::LinkUniverse(testing::RandomLinkWords(seed, 10 + seed * 7))});
  }
  for (const testing::SearchShape& shape : testing::SearchShapes()) {
    universes.push_back({shape.name, testing::UniverseOfShape(shape)});
  }
  for (testing::NamedUniverse& u : testing::FigureUniverses()) universes.push_back(std::move(u));
  for (const testing::NamedUniverse& u : universes) {
    SCOPED_TRACE(u.name);
    const LinkBlocks expected = FindLinkBlocks(BuildLinkGraph(*u.universe));
    const LinkBlocks walked = FindUniverseLinkBlocks(*u.universe);
    EXPECT_EQ(walked.blockCount, expected.blockCount);
    EXPECT_EQ(walked.placeCount, expected.placeCount);
    EXPECT_EQ(Sorted(walked), Sorted(expected));
  }
}

}  // namespace
}  // namespace halcyra
