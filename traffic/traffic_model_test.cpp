#include "traffic/traffic_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "console/console.h"
#include "routes/distances.h"
#include "routes/search_notes.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

// Sector 1 warps to 2, 2 to 1 and 3, 3 to 2; sector 2 has a BSB port.
constexpr std::string_view ThreeSectors = "1 1 2 -1 0\r\n2 2 1 3 2 0\r\n3 1 2 -1 0\r\n";

struct AccumulateRun {
  std::unique_ptr<TrafficModel> model = std::make_unique<TrafficModel>();
  std::string output;
};

// Runs AccumulateTraffic into model and returns what it wrote.
std::string AccumulateInto(const Universe& universe, TrafficModel& model) {
  testing::ScriptedConsole console;
  ConsoleSearchNotes notes(console.console);
  AccumulateTraffic(notes, universe, model);
  return console.Output();
}

AccumulateRun Accumulate(const Universe& universe, bool portHeavy) {
  AccumulateRun run;
  if (portHeavy)
    PortHeavyWeights(universe, *run.model);
  else
    UniformWeights(*run.model);
  ClearTraffic(*run.model);
  run.output = AccumulateInto(universe, *run.model);
  return run;
}

TEST(AccumulateTrafficTest, GivesTheTotalsOfEveryRouteBetweenExploredSectors) {
  struct Case {
    const char* name;
    std::string_view sectors;
    bool portHeavy;
    double totals[6];  // sectors 0..5; entry 0 unused
  };
  const Case cases[] = {
      {"three sectors, uniform", ThreeSectors, false, {0, 10, 14, 10, 0, 0}},
      // Sector 1 weighs 20, the BSB port in 2 weighs 4, sector 3 nothing.
      {"three sectors, port-heavy", ThreeSectors, true, {0, 164, 80, 24, 0, 0}},
      // 2 reaches only itself; 3 -> 4 -> 5 is a chain whose end loops on itself.
      {"isolated sector and a chain, uniform",
       "2 1 2 -1 0\r\n3 1 4 -1 0\r\n4 1 5 -1 0\r\n5 1 5 -1 0\r\n",
       false,
       {0, 0, 2, 6, 8, 6}},
      // No sector has a port, so no route adds anything.
      {"sectors without ports, port-heavy",
       "2 1 2 -1 0\r\n3 1 4 -1 0\r\n4 1 5 -1 0\r\n5 1 5 -1 0\r\n",
       true,
       {0, 0, 0, 0, 0, 0}},
      // Sectors 2 and 3 are reached but unexplored: never destinations.
      {"unexplored sectors gain nothing", "1 2 2 3 -1 0\r\n", false, {0, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto universe = testing::UniverseFromSectors(c.sectors);
    const AccumulateRun run = Accumulate(*universe, c.portHeavy);
    for (int s = 1; s <= 5; ++s)
      EXPECT_EQ(run.model->traffic[s], c.totals[s]) << c.name << ", sector " << s;
    for (int s = 6; s <= MaxSector; ++s)
      ASSERT_EQ(run.model->traffic[s], 0) << c.name << ", sector " << s;
  }
}

TEST(AccumulateTrafficTest, WritesOneProgressLinePerExploredSector) {
  const auto universe = testing::UniverseFromSectors("3 1 2 -1 0\r\n1 1 3 -1 0\r\n17 1 1 -1 0\r\n");
  EXPECT_EQ(Accumulate(*universe, false).output,
            "1 Computing distances...\n3 Computing distances...\n17 Computing distances...\n");
}

TEST(AccumulateTrafficTest, WithoutExploredSectorsWritesNothingAndLeavesZeroTotals) {
  const auto universe = testing::UniverseFromSectors("");
  const AccumulateRun run = Accumulate(*universe, false);
  EXPECT_EQ(run.output, "");
  for (int s = 1; s <= MaxSector; ++s) ASSERT_EQ(run.model->traffic[s], 0) << s;
}

// Adds the route from source to destination that the last search from source
// left in distances: each sector on it, both ends included, gains its own
// weight plus the weight of source.
void AddRouteTraffic(TrafficModel& model, const DistanceTable& distances, SectorNumber destination,
                     SectorNumber source) {
  SectorNumber current = destination;
  for (;;) {
    model.traffic[current] += model.weight[current];
    model.traffic[current] += model.weight[source];
    if (current == source) return;
    current = distances.entries[current].predecessor;
  }
}

// The totals by definition: one search per explored source, then the walk
// back along predecessors from every explored sector it reached.
std::unique_ptr<TrafficModel> TotalsByRouteWalk(const Universe& universe,
                                                const TrafficModel& weights) {
  auto model = std::make_unique<TrafficModel>(weights);
  ClearTraffic(*model);
  CountedSearchNotes notes;
  DistanceTable distances{};
  for (int i = 1; i <= MaxSector; ++i) {
    if (universe.sectors[i].warpCount == 0) continue;
    const SectorNumber source = static_cast<SectorNumber>(i);
    ComputeDistances(notes, universe, source, distances, false, true);
    for (int j = 1; j <= MaxSector; ++j) {
      if (universe.sectors[j].warpCount == 0 || distances.entries[j].distance == Unreachable)
        continue;
      AddRouteTraffic(*model, distances, static_cast<SectorNumber>(j), source);
    }
  }
  return model;
}

std::unique_ptr<Universe> EmptyUniverse() {
  auto universe = std::make_unique<Universe>();
  ClearUniverse(*universe);
  return universe;
}

void SetWarps(Universe& universe, int sector, std::initializer_list<int> warps) {
  SectorRecord& record = universe.sectors[sector];
  record.warpCount = 0;
  for (int w : warps) record.warps[++record.warpCount] = static_cast<SectorNumber>(w);
}

// Explored sectors scattered over 1..1000 with random warps: duplicates,
// warps to themselves, warps into unexplored sectors.
std::unique_ptr<Universe> RandomUniverse(unsigned seed, int exploredPercent, int nearby) {
  std::mt19937 random(seed);
  auto universe = EmptyUniverse();
  for (int s = 1; s <= MaxSector; ++s) {
    if (static_cast<int>(random() % 100) >= exploredPercent) continue;
    SectorRecord& record = universe->sectors[s];
    record.warpCount = static_cast<std::uint8_t>(1 + random() % MaxWarps);
    for (int j = 1; j <= record.warpCount; ++j) {
      // nearby > 0 keeps warps close, which makes long routes.
      const int target = nearby > 0 ? s + static_cast<int>(random() % (2 * nearby + 1)) - nearby
                                    : 1 + static_cast<int>(random() % MaxSector);
      record.warps[j] = static_cast<SectorNumber>(target < 1           ? 1
                                                  : target > MaxSector ? MaxSector
                                                                       : target);
    }
  }
  IndexWarps(*universe);
  return universe;
}

// Sector s warps to 6s-4 .. 6s+1: the search from 1 finds more than the
// queue holds, so sectors are left unreached with the predecessors of an
// earlier search. Every seventh sector past 166 is an explored dead end
// that warps back to 1.
std::unique_ptr<Universe> OverflowingUniverse() {
  auto universe = EmptyUniverse();
  for (int s = 1; 6 * s + 1 <= MaxSector; ++s) {
    SetWarps(*universe, s, {6 * s - 4, 6 * s - 3, 6 * s - 2, 6 * s - 1, 6 * s, 6 * s + 1});
  }
  for (int s = 170; s <= MaxSector; s += 7) SetWarps(*universe, s, {1});
  IndexWarps(*universe);
  return universe;
}

TEST(AccumulateTrafficTest, TreeSumsEqualTheRouteWalkOnLargeUniverses) {
  struct Case {
    const char* name;
    std::unique_ptr<Universe> universe;
  };
  Case cases[] = {
      {"random warps", RandomUniverse(11, 40, 0)},
      {"short warps, long routes", RandomUniverse(12, 50, 4)},
      {"every sector explored", RandomUniverse(13, 100, 0)},
      {"overflowing queue", OverflowingUniverse()},
  };
  std::mt19937 random(7);
  for (Case& c : cases) {
    // Random weights from the port-heavy set tell the destination's weight
    // and the source's weight apart.
    auto weights = std::make_unique<TrafficModel>();
    constexpr std::int16_t Weights[] = {0, 1, 2, 4, 10, 20, 50};
    for (int s = 1; s <= MaxSector; ++s) weights->weight[s] = Weights[random() % 7];
    const auto expected = TotalsByRouteWalk(*c.universe, *weights);

    auto model = std::make_unique<TrafficModel>(*weights);
    ClearTraffic(*model);
    const std::string output = AccumulateInto(*c.universe, *model);
    double sum = 0;
    for (int s = 1; s <= MaxSector; ++s) {
      ASSERT_EQ(model->traffic[s], expected->traffic[s]) << c.name << ", sector " << s;
      sum += model->traffic[s];
    }
    EXPECT_GT(sum, 0) << c.name;
    if (std::string(c.name) == "overflowing queue") {
      EXPECT_NE(output.find("queue full!"), std::string::npos);
    }
  }
}

TEST(WeightsTest, PortHeavyWeighsPortsThenSectorOneThenTheStarDock) {
  // Sectors 2..11 have the classes -1..8 in turn; sector 1 has an HFS port.
  std::string database =
      "::Corvantis Data file::\r\nSpace Dock: 7\r\n0\r\n0\r\nSector data starts here...\r\n";
  database += "1 1 2 8 0\r\n";
  for (int portClass = -1; portClass <= 8; ++portClass) {
    database += std::to_string(portClass + 3) + " 1 1 " + std::to_string(portClass) + " 0\r\n";
  }
  const auto universe = testing::UniverseFromDatabase(database);
  auto model = std::make_unique<TrafficModel>();
  PortHeavyWeights(*universe, *model);
  // Sector 7 (class 4) holds the Star Dock.
  const std::int16_t expected[] = {0, 20, 0, 1, 2, 4, 4, 50, 4, 2, 1, 10};
  for (int s = 1; s <= 11; ++s) EXPECT_EQ(model->weight[s], expected[s]) << "sector " << s;
  EXPECT_EQ(model->weight[12], 0);

  auto dockInSectorOne = testing::UniverseFromDatabase(
      "::Corvantis Data file::\r\nSpace Dock: 1\r\n0\r\n0\r\nSector data starts here...\r\n");
  PortHeavyWeights(*dockInSectorOne, *model);
  EXPECT_EQ(model->weight[1], 50);
}

TEST(WeightsTest, UniformWeighsEverySectorOne) {
  const auto universe = testing::UniverseFromSectors("1 1 2 8 0\r\n2 1 1 2 0\r\n");
  auto model = std::make_unique<TrafficModel>();
  PortHeavyWeights(*universe, *model);
  UniformWeights(*model);
  for (int s = 1; s <= MaxSector; ++s) ASSERT_EQ(model->weight[s], 1) << s;
}

TEST(AskWeightsTest, OnlyALeadingOneChoosesPortHeavyWeights) {
  struct Case {
    const char* answer;
    bool portHeavy;
  };
  const Case cases[] = {
      {"1\n", true},   {"12\n", true}, {"1 please\n", true}, {"2\n", false},
      {" 1\n", false}, {"\n", false},  {"x\n", false},       {"", false},
  };
  // Sector 2 has no port: weight 0 when port-heavy, 1 when uniform.
  const auto universe = testing::UniverseFromSectors("2 1 2 -1 0\r\n");
  for (const Case& c : cases) {
    testing::ScriptedConsole typed(c.answer);
    auto model = std::make_unique<TrafficModel>();
    SetWeights(*universe, AskWeights(typed.console), *model);
    EXPECT_EQ(typed.Output(), "Port-heavy probabilities, (1) or uniform probabilities (2)?");
    EXPECT_EQ(model->weight[2], c.portHeavy ? 0 : 1) << "answer " << c.answer;
    EXPECT_EQ(model->weight[1], c.portHeavy ? 20 : 1) << "answer " << c.answer;
  }
}

}  // namespace
}  // namespace halcyra
