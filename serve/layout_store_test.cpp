#include "serve/layout_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <sstream>
#include <string>

#include "chart/chart_fixture.h"
#include "maps/map_area.h"
#include "serve/layout_cache.h"

namespace halcyra::testing {
namespace {

class SampleLayouts : public ::testing::Test {
 protected:
  LayoutSettings Settings() const {
    LayoutSettings settings;
    settings.cacheFolder = cacheFolder_;
    settings.notices = &notices_;
    return settings;
  }
  std::string Around(int centre, int depth) const {
    auto area = std::make_unique<MapArea>();
    ChooseAround(*universe_, centre, depth, *area);
    return LayoutGraph(*universe_, *area);
  }
  std::string Whole() const {
    auto area = std::make_unique<MapArea>();
    ChooseWholeUniverse(*universe_, *area);
    return LayoutGraph(*universe_, *area);
  }
  std::size_t FilesKept() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(cacheFolder_)) {
      ++count;
    }
    return count;
  }

  TemporaryFolder folder_;
  std::string cacheFolder_ = (folder_.Path() / "cache").string();
  mutable std::ostringstream notices_;
  std::unique_ptr<Universe> universe_ = UniverseFromDatabase(ReadFileBytes(SamplePath()));
};

// A whole map is laid out once and kept in memory and on disk, for the next
// store too; a local view in memory only.
TEST_F(SampleLayouts, KeepsWholeMapsInMemoryAndOnDiskAndLocalViewsInMemory) {
  const std::string graph = Whole();
  MapPositions laidOut;
  {
    LayoutStore store(Settings());
    EXPECT_FALSE(store.Kept(graph, 1000));
    laidOut = store.Whole(graph, 1000);
    ASSERT_TRUE(laidOut.ok) << laidOut.error;
    EXPECT_EQ(laidOut.placed.size(), 1000U);
    EXPECT_GT(store.WholeBytes(), 0U);
    const MapPositions local = store.Local(Around(787, 2));
    ASSERT_TRUE(local.ok) << local.error;
    EXPECT_TRUE(local.At(787).placed);
    EXPECT_FALSE(local.At(1).placed);
    EXPECT_EQ(store.Local(Around(787, 2)).placed.size(), local.placed.size());
    EXPECT_EQ(FilesKept(), 1U);
  }
  LayoutStore again(Settings());
  const std::optional<MapPositions> kept = again.Kept(graph, 1000);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->At(787).x, laidOut.At(787).x);
  EXPECT_EQ(kept->At(787).y, laidOut.At(787).y);
  EXPECT_EQ(notices_.str(), "");
}

// However many local views are laid out, those kept stay within the budget.
TEST_F(SampleLayouts, LocalViewsKeptStayWithinTheirBudget) {
  LayoutSettings settings = Settings();
  settings.localBytes = 8192;
  LayoutStore store(settings);
  std::size_t most = 0;
  for (int centre = 1; centre <= 60; ++centre) {
    ASSERT_TRUE(store.Local(Around(centre, 2)).ok) << centre;
    most = std::max(most, store.LocalBytes());
  }
  EXPECT_LE(most, settings.localBytes);
  EXPECT_GT(store.LocalBytes(), settings.localBytes / 2);
}

// A map given ahead is laid out in the layout thread, which calls back with
// it; a graph Graphviz cannot read gives its reason.
TEST_F(SampleLayouts, LaysOutAheadAndCallsBack) {
  LayoutStore store(Settings());
  std::promise<MapPositions> laidOut;
  store.WholeAhead(Whole(), 1000,
                   [&laidOut](const MapPositions& positions) { laidOut.set_value(positions); });
  const MapPositions positions = laidOut.get_future().get();
  EXPECT_TRUE(positions.ok) << positions.error;
  EXPECT_EQ(positions.placed.size(), 1000U);
  EXPECT_TRUE(store.Kept(Whole(), 1000));

  const MapPositions bad = store.Local("digraph { s1 -> }");
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.error.empty());
  EXPECT_FALSE(store.Progress().layingOut);
}

}  // namespace
}  // namespace halcyra::testing
