// The rules the searches and the tables follow: the menu program's, with
// its bounded queue and its caps, or exact ones without them. A universe
// carries the rules it was sized with; every search and cap reads them
// there, never the universe's size.
#pragma once

#include <limits>

namespace halcyra {

// The menu program's universe: sectors 1..MaxSector. A larger one (the
// companion's) has up to LargestSectorCount sectors.
inline constexpr int MaxSector = 1000;
inline constexpr int LargestSectorCount = 65535;

// The menu program's caps: the pairs its search queue holds, the note and
// port records it keeps.
inline constexpr int QueueCapacity = 600;
inline constexpr int MaxNotes = 40;
inline constexpr int MaxPorts = 420;

struct SearchRules {
  // The search queue holds QueueCapacity pairs and refuses a push when it is
  // full (the menu's figures, refusals included); otherwise it never refuses,
  // and the traffic search follows explored sectors only.
  bool boundedQueue;
  int noteLimit;  // the most note records kept
  int portLimit;  // the most port records kept
  // The largest sector number the reader takes as a number: 32767 in the
  // menu's rules (a larger one damages the file), or LargestSectorCount.
  int widestSectorNumber;

  friend constexpr bool operator==(const SearchRules&, const SearchRules&) = default;
};

// The menu program's rules: its figures, refusals and caps, as they have
// always been.
inline constexpr SearchRules MenuRules{true, MaxNotes, MaxPorts, 32767};

// Exact rules: a queue that never refuses, no caps on notes and ports.
inline constexpr SearchRules ExactRules{false, std::numeric_limits<int>::max(),
                                        std::numeric_limits<int>::max(), LargestSectorCount};

// Returns the rules for a universe of sectorCount sectors: the menu's for
// MaxSector, so that the companion's analyses of a menu-sized universe give
// the menu's figures, and the exact ones for any other size. The one place
// the rules are chosen by size.
constexpr SearchRules RulesForSize(int sectorCount) {
  return sectorCount == MaxSector ? MenuRules : ExactRules;
}

}  // namespace halcyra
