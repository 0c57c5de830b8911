// The figures of halcyra-chart's bubbles answer: the pockets found, with the
// warps, port and note of each of their sectors, which the bubbles writers
// (chart/writers/bubbles_answers.h) present.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "routes/bubbles.h"
#include "universe/universe.h"

namespace halcyra {

// How a warp of a bubble's sector leads on, as the text marks it.
enum class BubbleWarpKind {
  Link,        // to a sector that warps back
  Gate,        // to the bubble's gate: "[G]"
  Unexplored,  // to an unexplored sector: "S?"
  OneWayOut,   // to an explored sector that does not warp back: "S>"
};

struct BubbleWarp {
  int sector = 0;
  BubbleWarpKind kind = BubbleWarpKind::Link;
};

// One sector of a bubble: its warps, each destination once in the
// database's order, and the sectors warping into it one way, ascending.
struct BubbleSectorFacts {
  int sector = 0;
  std::vector<BubbleWarp> warps;
  std::vector<int> oneWayIn;
  std::int8_t portClass = NoPort;
  std::optional<std::string> note;
};

// bubbles: the pockets of the sizes asked for.
struct BubblesFigures {
  long long minSize = 2;
  long long maxSize = 0;  // 0: no limit
  bool nested = false;
  BubbleFigures found;
  std::vector<std::vector<BubbleSectorFacts>> sectors;  // per bubble of found, as it lists them
};

// Finds the bubbles of minSize..maxSize sectors (maxSize 0: no limit), the
// outermost only unless nested, with the core, the islands and the facts of
// every sector of the bubbles found.
BubblesFigures ComputeBubbles(const Universe& universe, long long minSize, long long maxSize,
                              bool nested);

}  // namespace halcyra
