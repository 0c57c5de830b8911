// Test fixtures of the bubble analysis: universes written as links and
// one-way warps ("1-2 2>9"), and random small universes full of pockets.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "universe/universe_fixture.h"

namespace halcyra::testing {

// Sector lines of a universe written as words: "a-b" links a and b (a warp
// each way), "a>b" is a warp from a to b, "a@c" gives a port class c. The
// warps of each sector are listed in the order written; a sector that no
// word gives a warp stays unexplored.
inline std::string LinkSectorLines(std::string_view words) {
  std::map<int, std::vector<int>> warps;
  std::map<int, int> ports;
  std::istringstream in{std::string(words)};
  std::string word;
  while (in >> word) {
    const std::size_t mark = word.find_first_of("->@");
    const int a = std::stoi(word.substr(0, mark));
    const int b = std::stoi(word.substr(mark + 1));
    if (word[mark] == '@') {
      ports[a] = b;
      continue;
    }
    warps[a].push_back(b);
    if (word[mark] == '-') warps[b].push_back(a);
  }
  std::string lines;
  for (const auto& [sector, to] : warps) {
    lines += std::to_string(sector) + ' ' + std::to_string(to.size());
    for (const int t : to) lines += ' ' + std::to_string(t);
    const auto port = ports.find(sector);
    lines += ' ' + std::to_string(port == ports.end() ? -1 : port->second) + " 0\r\n";
  }
  return lines;
}

inline std::unique_ptr<Universe> LinkUniverse(std::string_view words) {
  return UniverseFromSectors(LinkSectorLines(words));
}

// Words of a random universe over sectors 1..sectors: a spanning tree of
// links, extra links that close loops, one-way warps, warps to unexplored
// sectors above `sectors`, repeated warps and self-warps; at most MaxWarps
// warps per sector. The same seed gives the same universe.
inline std::string RandomLinkWords(unsigned seed, int sectors) {
  unsigned state = seed * 2654435761u + 1;
  auto below = [&state](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
  };
  std::vector<int> count(sectors + 2, 0);
  std::string words;
  auto add = [&](int a, int b, bool link) {
    if (count[a] >= MaxWarps || (link && count[b] >= MaxWarps)) return;
    words += std::to_string(a) + (link ? '-' : '>') + std::to_string(b) + ' ';
    ++count[a];
    if (link) ++count[b];
  };
  for (int s = 2; s <= sectors; ++s) {
    if (below(10) != 0) add(s, 1 + below(s - 1), true);  // else s may start an island
  }
  for (int k = below(sectors / 2 + 1); k > 0; --k)
    add(1 + below(sectors), 1 + below(sectors), true);
  for (int k = below(sectors / 2 + 1); k > 0; --k)
    add(1 + below(sectors), 1 + below(sectors), false);
  for (int k = below(4); k > 0; --k) add(1 + below(sectors), sectors + 1 + below(5), false);
  for (int k = below(4); k > 0; --k) {
    const int s = 1 + below(sectors);
    add(s, s, false);
  }
  return words;
}

}  // namespace halcyra::testing
