#include "maps/map_findings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "maps/map_test_tools.h"
#include "routes/bottlenecks.h"
#include "routes/dead_ends.h"
#include "routes/written_figures_fixture.h"

namespace halcyra {
namespace {

using testing::SampleUniverse;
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
  EXPECT_EQ(findings->bottleLength[13], 0);
  EXPECT_EQ(findings->trafficShade[13], 0);
}

TEST(FindMapMarks, TunnelsAndBackDoorsAreThoseTheMenuListsOnTheSample) {
  const auto universe = SampleUniverse();
  const auto findings = Find(*universe, {.deadEnds = true});
  std::set<int> listed, backDoors;
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe->sectors[s].warpCount != 1) continue;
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

TEST(FindMapMarks, BottleEndsAreThoseTheMenuReportsOnTheSample) {
  const auto universe = SampleUniverse();
  std::istringstream in("1\n");
  std::ostringstream out;
  Console console{in, out};
  BottleneckAnalysis(console, *universe);
  // "s TO E is L spaces in length": E marked with the longest L, unless E is s.
  std::map<int, int> expected;
  const std::regex line(R"((\d+) TO (\d+) is (\d+) spaces in length)");
  const std::string report = out.str();
  for (std::sregex_iterator m(report.begin(), report.end(), line), end; m != end; ++m) {
    const int deadEnd = std::stoi((*m)[1]), bottleEnd = std::stoi((*m)[2]);
    if (deadEnd != bottleEnd) {
      expected[bottleEnd] = std::max(expected[bottleEnd], std::stoi((*m)[3]));
    }
  }
  const auto findings = Find(*universe, {.bottlenecks = true});
  std::map<int, int> marked;
  for (int s = 1; s <= MaxSector; ++s) {
    if (findings->bottleLength[s] > 0) marked[s] = findings->bottleLength[s];
  }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(marked, expected);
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
