// How far trade pairs lie from one sector: the reach of a pair, and the
// pairs within a reach ranked by amount or by reach.
#pragma once

#include <vector>

#include "chart/figures/course_search.h"
#include "chart/figures/trade_pairs.h"

namespace halcyra {

enum class PairRanking {
  Amount,   // as FindTradePairs ranks them: amount, then first and second sector
  Reach,    // reach, then as by amount
  PerWarp,  // kept as by amount here; ranked by the units carried per warp (pair_cargo.h)
};

// The pairs within reach of one sector, best first.
struct PairsInReach {
  int count = 0;
  std::vector<int> pairs;  // indices into TradePairs::pairs
  std::vector<int> reach;  // the reach of each
};

// Returns the reach of pair from search's origin: the length of the
// shortest course to the nearer of its two sectors, or NoCourse when neither
// has a known course or either sector is avoided (the origin never is).
// The search must have been made with the same avoid set.
int PairReach(const CourseSearch& search, const AvoidSet* avoid, const TradePair& pair);

// Keeps in near the pairs of found whose reach (PairReach) is known and at
// most within (any reach when within is negative), ranked by ranking.
void FindPairsInReach(const CourseSearch& search, const AvoidSet* avoid, const TradePairs& found,
                      int within, PairRanking ranking, PairsInReach& near);

}  // namespace halcyra
