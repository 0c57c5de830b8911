#include "maps/map_findings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "maps/map_test_tools.h"
#include "routes/bottlenecks.h"
#include "routes/dead_ends.h"
#include "routes/written_figures_fixture.h"

namespace halcyra {
namespace {

using testing::LineOfSectors;
using testing::SampleUniverse;
using testing::TwoArmsOfSectors;
using testing::UniverseFromSectors;

std::unique_ptr<MapFindings> Find(const Universe& universe, MapMarks marks) {
  auto findings = std::make_unique<MapFindings>();
  FindMapMarks(universe, marks, *findings);
  return findings;
}

TEST(FindMapMarks, MarksTunnelsAsTheDeadEndListingWalksThem) {
  // Dead end 10, tunnel 11, 12 to junction 13; 14 warps one way into 12.
  const auto universe = UniverseFromSectors(
      "10 1 11 -1 0\r\n11 2 10 12 -1 0\r\n12 2 13 11 -1 0\r\n13 3 12 14 15 -1 0\r\n"
      "14 2 12 13 -1 0\r\n15 1 13 -1 0\r\n");
  const auto findings = Find(*universe, {.deadEnds = true});
  EXPECT_EQ(findings->tunnelLength[10], 3);
  EXPECT_EQ(findings->tunnelLength[15], 1);
  EXPECT_EQ(findings->tunnelLength[11], 0);
  EXPECT_TRUE(findings->inTunnel[11] && findings->inTunnel[12]);
  EXPECT_FALSE(findings->inTunnel[10] || findings->inTunnel[13] || findings->inTunnel[15]);
  // 12 has 3 warps in (11, 13, 14) and 2 out.
  EXPECT_TRUE(findings->backDoor[12]);
  EXPECT_FALSE(findings->backDoor[10] || findings->backDoor[11]);
  // The steps 10 -> 11 (slot 1) and 11 -> 12 (slot 2); not the way out to 13.
  EXPECT_TRUE(findings->tunnelWarp[10][1]);
  EXPECT_TRUE(findings->tunnelWarp[11][2]);
  EXPECT_FALSE(findings->tunnelWarp[11][1] || findings->tunnelWarp[12][1] ||
               findings->tunnelWarp[12][2]);
  // Nothing else was asked for.
  EXPECT_EQ(findings->bottleCount[13], 0);
  EXPECT_EQ(findings->trafficShade[13], 0);
}

TEST(FindMapMarks, TunnelsAndBackDoorsAreThoseTheMenuListsOnTheSample) {
  const auto universe = SampleUniverse();
  const auto findings = Find(*universe, {.deadEnds = true});
  std::set<int> listed, backDoors;
  for (int s = 1; s <= MaxSector; ++s) {
    if (!IsDeadEnd(*universe, s)) continue;
    EXPECT_GT(findings->tunnelLength[s], 0) << s;
    // "Tunnel starting at 17 : 17 ok 23 back door 9 ok "
    const std::string line = testing::TunnelLine(*universe, static_cast<SectorNumber>(s));
    std::istringstream words(line.substr(line.find(':') + 1));
    int length = 0;
    for (int sector; words >> sector; ++length) {
      std::string marker;
      words >> marker;
      if (marker == "back") words >> marker, backDoors.insert(sector);
      if (sector != s) listed.insert(sector);
    }
    EXPECT_EQ(findings->tunnelLength[s], length) << s;
  }
  std::set<int> inTunnel, backDoor;
  for (int s = 1; s <= MaxSector; ++s) {
    if (findings->inTunnel[s]) inTunnel.insert(s);
    if (findings->backDoor[s]) backDoor.insert(s);
  }
  EXPECT_FALSE(listed.empty());
  EXPECT_EQ(inTunnel, listed);
  EXPECT_EQ(backDoor, backDoors);
}

// Where the bottles end as the menu reports them: for each end, how many
// bottles end there and their shortest and longest lengths.
std::map<int, std::tuple<int, int, int>> MenuBottleEnds(const Universe& universe) {
  std::istringstream in("1\n");
  std::ostringstream out;
  Console console{in, out};
  BottleneckAnalysis(console, universe);
  // "s TO E is L spaces in length", E the dead end s itself included.
  std::map<int, std::tuple<int, int, int>> ends;
  const std::regex line(R"((\d+) TO (\d+) is (\d+) spaces in length)");
  const std::string report = out.str();
  for (std::sregex_iterator m(report.begin(), report.end(), line), end; m != end; ++m) {
    const int bottleEnd = std::stoi((*m)[2]), length = std::stoi((*m)[3]);
    auto [it, first] = ends.try_emplace(bottleEnd, 0, length, length);
    auto& [count, shortest, longest] = it->second;
    ++count;
    shortest = std::min(shortest, length);
    longest = std::max(longest, length);
  }
  return ends;
}

std::map<int, std::tuple<int, int, int>> MarkedBottleEnds(const MapFindings& findings) {
  std::map<int, std::tuple<int, int, int>> marked;
  for (std::size_t s = 1; s < findings.bottleCount.size(); ++s) {
    if (findings.bottleCount[s] > 0) {
      marked[s] = {findings.bottleCount[s], findings.bottleShortest[s], findings.bottleLongest[s]};
    }
  }
  return marked;
}

TEST(FindMapMarks, BottleEndsAreThoseTheMenuReports) {
  // 2, 3 (through 4) and 8 are dead ends whose bottles end at 1; 7's one
  // warp leads one way into 5, so its bottle ends at 7 itself.
  const auto fixture = UniverseFromSectors(
      "1 3 2 4 5 -1 0\r\n2 1 1 -1 0\r\n3 1 4 -1 0\r\n4 2 3 1 -1 0\r\n5 3 1 6 8 -1 0\r\n"
      "6 2 5 1 -1 0\r\n7 1 5 -1 0\r\n8 1 5 -1 0\r\n");
  const auto findings = Find(*fixture, {.bottlenecks = true});
  const std::map<int, std::tuple<int, int, int>> expected = {{1, {3, 1, 2}}, {7, {1, 1, 1}}};
  EXPECT_EQ(MenuBottleEnds(*fixture), expected);
  EXPECT_EQ(MarkedBottleEnds(*findings), expected);

  const auto sample = SampleUniverse();
  const auto menu = MenuBottleEnds(*sample);
  EXPECT_FALSE(menu.empty());
  EXPECT_EQ(MarkedBottleEnds(*Find(*sample, {.bottlenecks = true})), menu);
}

TEST(FindMapMarks, BottlesLongerThanSixteenBitsAreMarkedWhole) {
  // Dead end 1 at the far end of a corridor of 40,000 warps into 40001, and
  // dead end 40004 one warp from it: two bottles end at 40001.
  std::string lines = "1 1 2 -1 0\r\n";
  for (int s = 2; s <= 40000; ++s) {
    lines += std::to_string(s) + " 2 " + std::to_string(s - 1) + ' ' + std::to_string(s + 1) +
             " -1 0\r\n";
  }
  lines += "40001 4 40000 40002 40003 40004 -1 0\r\n40004 1 40001 -1 0\r\n";
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, LargestSectorCount);
  testing::ScriptedConsole reader;
  ReadDatabase(reader.console, *universe, std::string(testing::EmptyDatabaseHead) + lines);
  const auto findings = Find(*universe, {.bottlenecks = true});
  const std::map<int, std::tuple<int, int, int>> expected = {{40001, {2, 1, 40000}}};
  EXPECT_EQ(MarkedBottleEnds(*findings), expected);
}

TEST(FindMapMarks, TrafficTotalsUsePortHeavyWeights) {
  // Sector 1 warps to 2, 2 to 1 and 3, 3 to 2; sector 2 has a BSB port.
  const auto universe = UniverseFromSectors("1 1 2 -1 0\r\n2 2 1 3 2 0\r\n3 1 2 -1 0\r\n");
  const auto findings = Find(*universe, {.traffic = true});
  EXPECT_EQ(findings->traffic[1], 164);
  EXPECT_EQ(findings->traffic[2], 80);
  EXPECT_EQ(findings->traffic[3], 24);
  // A tenth of three sectors rounds up to one: the busiest, darkest.
  EXPECT_EQ(findings->trafficShade[1], TrafficShades);
  EXPECT_EQ(findings->trafficShade[2], 0);
  EXPECT_EQ(findings->trafficShade[3], 0);
}

TEST(FindMapMarks, TheBusiestTenthRoundsUpAndTiesAtTheCutAreShadedToo) {
  struct Case {
    const char* name;
    std::string sectorLines;
    int tenth;
    std::set<int> shaded;
  };
  const Case cases[] = {
      {"10 sectors", LineOfSectors(10), 1, {1}},
      {"11 sectors", LineOfSectors(11), 2, {1, 2}},
      {"20 sectors", LineOfSectors(20), 2, {1, 2}},
      {"21 sectors", LineOfSectors(21), 3, {1, 2, 3}},
      {"ties at the cut", TwoArmsOfSectors(), 2, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const auto universe = UniverseFromSectors(c.sectorLines);
    const auto findings = Find(*universe, {.traffic = true});
    std::set<int> shaded;
    for (int s = 1; s <= MaxSector; ++s) {
      if (findings->trafficShade[s] > 0) shaded.insert(s);
    }
    EXPECT_EQ(findings->tenth, c.tenth) << c.name;
    EXPECT_EQ(shaded, c.shaded) << c.name;
    EXPECT_EQ(findings->shadedCount, static_cast<int>(c.shaded.size())) << c.name;
    EXPECT_EQ(findings->trafficShade[1], TrafficShades) << c.name;
  }
}

TEST(FindMapMarks, ShadesTheBusiestTenthInEqualGroupsOnTheSample) {
  const auto universe = SampleUniverse();
  const auto findings = Find(*universe, {.traffic = true});
  int explored = 0;
  int perShade[TrafficShades + 1] = {};
  double leastShaded = 1e18, mostUnshaded = 0;
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe->sectors[s].warpCount == 0) {
      EXPECT_EQ(findings->trafficShade[s], 0) << s;
      continue;
    }
    ++explored;
    const int shade = findings->trafficShade[s];
    ++perShade[shade];
    if (shade > 0) {
      leastShaded = std::min(leastShaded, findings->traffic[s]);
      EXPECT_GE(findings->traffic[s], findings->shadeFrom[shade]) << s;
      if (shade < TrafficShades) {
        EXPECT_LT(findings->traffic[s], findings->shadeFrom[shade + 1]);
      }
    } else {
      mostUnshaded = std::max(mostUnshaded, findings->traffic[s]);
    }
  }
  EXPECT_LT(mostUnshaded, leastShaded);
  const int shaded = (explored + 9) / 10;
  // Groups of as many sectors each, but for equal totals at a group's edge,
  // which share the darker shade (the sample has a few).
  for (int shade = 1; shade <= TrafficShades; ++shade) {
    EXPECT_NEAR(perShade[shade], shaded / TrafficShades, 3) << shade;
  }
  EXPECT_EQ(perShade[1] + perShade[2] + perShade[3] + perShade[4], shaded);
}

}  // namespace
}  // namespace halcyra
