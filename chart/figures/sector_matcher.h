// Which sectors a question is about: the conditions a player gives
// (nearest, find and --avoid-marked read them alike) and the one matcher
// that tells whether a sector meets them all.
#pragma once

#include <optional>
#include <string>

#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"
#include "universe/universe.h"

namespace halcyra {

// No --port condition.
inline constexpr int AnyPortClass = -2;

// The conditions a sector must all meet; a condition left at its default
// is not asked.
struct SectorConditions {
  int portClass = AnyPortClass;  // a port of this class, 0..8
  GoodsSet buys = 0;             // a trading port that buys every one of these goods
  GoodsSet sells = 0;            // a trading port that sells every one of these goods
  // With buys or sells: a port record holding at least this amount of each
  // good of buys and sells; -1 when not asked.
  long long minAmount = -1;
  bool unexplored = false;  // its warps are unknown
  bool starDock = false;    // the database's Star Dock, or marked as holding it
  bool deadEnd = false;     // exactly one warp
  bool fighters = false;    // marked as holding fighters
  bool lane = false;        // marked as on a major space lane
  // A note containing this text, compared without regard to case (ASCII
  // letters); the text is plain, never a pattern.
  std::optional<std::string> note{};
};

// Returns whether conditions ask anything at all.
bool HasConditions(const SectorConditions& conditions);

// Tells whether sectors meet a set of conditions; made once per question,
// it indexes the universe's port and note records when made, so each
// Matches is a few lookups. The universe and conditions must outlive it.
class SectorMatcher {
 public:
  SectorMatcher(const Universe& universe, const SectorConditions& conditions);

  // Returns whether sector (1..N) meets every condition.
  bool Matches(int sector) const;

  // Returns the index of the universe's port and note records it made.
  const RecordIndex& Records() const { return index_; }

 private:
  bool MatchesPort(int sector) const;
  bool MatchesNote(int sector) const;

  const Universe& universe_;
  const SectorConditions& conditions_;
  RecordIndex index_;
};

}  // namespace halcyra
