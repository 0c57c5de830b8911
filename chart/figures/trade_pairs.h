// Trade pairs: two ports joined by warps both ways, each selling a good the
// other buys, ranked by how much can be traded on the weaker leg.
#pragma once

#include <cstdint>
#include <vector>

#include "universe/port_classes.h"
#include "universe/universe.h"

namespace halcyra {

struct TradePair {
  SectorNumber first;  // the lower sector number of the two
  SectorNumber second;
  GoodsSet firstSells;   // goods first sells and second buys
  GoodsSet secondSells;  // goods second sells and first buys
  std::int32_t
      traded[GoodsCount];  // per good: the smaller of seller's and buyer's amount, at least 0
  std::int32_t firstLeg;   // the most of one good traded from first to second
  std::int32_t secondLeg;  // the most of one good traded from second to first
  std::int32_t amount;     // the smaller of the two legs: the pair's rank
};

struct TradePairs {
  int count;
  // Sized by FindTradePairs: each pair takes a warp out of its lower
  // sector, so there are at most N * MaxWarps / 2.
  std::vector<TradePair> pairs;
};

// Finds every pair of sectors joined by warps both ways whose sectors both
// have a port record and a trading class (0..7), where each sells a good
// the other buys, and whose amount is at least minAmount. Orders them by
// amount, highest first, then by first and second sector number.
void FindTradePairs(const Universe& universe, std::int32_t minAmount, TradePairs& found);

}  // namespace halcyra
