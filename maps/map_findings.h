// What the analyses find that a map marks: dead ends with their tunnels and
// back doors, the sectors where bottles open out, and the busiest sectors by
// traffic total (port-heavy weights). Always for the whole universe, so a
// map around a sector shows the same findings as the whole map.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "maps/map_options.h"
#include "universe/universe.h"

namespace halcyra {

// Shades of traffic, from 1 (busy) to TrafficShades (the busiest).
inline constexpr int TrafficShades = 4;

struct MapFindings {
  // Dead ends: the tunnel length of each dead end, 0 for other sectors.
  // Every table is indexed by sector 0..N, sized by FindMapMarks.
  std::vector<std::int32_t> tunnelLength;
  // Sectors a tunnel walk passes after its dead end.
  std::vector<std::uint8_t> inTunnel;
  // Tunnel sectors (dead ends included) into which a different number of
  // warps leads than leads out.
  std::vector<std::uint8_t> backDoor;
  // Warp slots 1..MaxWarps of each sector that a tunnel walk steps along.
  std::vector<std::array<bool, MaxWarps + 1>> tunnelWarp;
  // Sectors where bottles end, a bottle that ends at its own dead end (whose
  // one warp leads out one way) included: how many end there, and the
  // lengths of the shortest and the longest of them; all 0 for other sectors.
  std::vector<std::int32_t> bottleCount;
  std::vector<std::int32_t> bottleShortest;
  std::vector<std::int32_t> bottleLongest;
  // Traffic totals with port-heavy weights, and the shade of the busiest
  // tenth of the explored sectors, in groups of as many sectors each (0: not
  // shaded). Sectors whose total ties with the least of the tenth are shaded
  // too, so shadedCount can exceed tenth.
  std::vector<double> traffic;
  std::vector<std::uint8_t> trafficShade;
  int tenth;        // a tenth of the explored sectors, rounded up, at most the busy ones
  int shadedCount;  // sectors shaded
  // The least total of each shade 1..TrafficShades (index 0 unused); all 0
  // when no sector has traffic.
  double shadeFrom[TrafficShades + 1];
  // Per sector 0..N when bubbles are marked: BubbleSector for the
  // sectors of the outermost bubbles of two or more, BubbleGate for their
  // gates, 0 for the rest; empty otherwise.
  std::vector<std::uint8_t> bubble;
};

inline constexpr std::uint8_t BubbleSector = 1;
inline constexpr std::uint8_t BubbleGate = 2;

// Runs the analyses that marks asks for over the whole universe and fills
// findings; the parts not asked for stay empty (all 0, false or no entries).
void FindMapMarks(const Universe& universe, const MapMarks& marks, MapFindings& findings);

}  // namespace halcyra
