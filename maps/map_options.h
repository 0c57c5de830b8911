// What a map shows: the whole explored universe or the sectors around one
// sector, in which format, with which analysis marks; and the parsing of the
// option values that choose them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

enum class MapFormat { Svg, Dot };

// Warps either way from the centre that a map around a sector reaches when
// no depth is given.
inline constexpr int DefaultMapDepth = 3;

// The analyses whose findings are drawn on the map.
struct MapMarks {
  bool deadEnds = false;     // dead ends, their tunnels and back doors
  bool bottlenecks = false;  // the sectors where bottles open out
  bool traffic = false;      // the busiest sectors, shaded by traffic total
  bool bubbles = false;      // the outermost bubbles shaded, their gates ringed
};

struct MapOptions {
  std::optional<int> around;  // the centre sector; none: the whole universe
  int depth = DefaultMapDepth;
  MapFormat format = MapFormat::Svg;
  MapMarks marks;
};

// Adds to marks every name of the comma-separated list text ("deadends",
// "bottlenecks", "traffic", "bubbles", in any order, repeats allowed) and returns true;
// an empty list or an unknown name returns false with a one-line error and
// leaves marks as they were.
// The names of the marks, as the messages list them.
inline constexpr std::string_view MapMarkNames = "deadends, bottlenecks, traffic, bubbles";

bool ParseMapMarks(std::string_view text, MapMarks& marks, std::string& error);

// Sets format from "svg" or "dot" and returns true; any other text returns
// false with a one-line error and leaves format as it was.
bool ParseMapFormat(std::string_view text, MapFormat& format, std::string& error);

// Returns a one-line error when the options cannot be drawn in a universe
// of sectorCount sectors (a centre outside 1..sectorCount, a negative
// depth), or an empty text when they can.
std::string CheckMapOptions(const MapOptions& options, int sectorCount = MaxSector);

}  // namespace halcyra
