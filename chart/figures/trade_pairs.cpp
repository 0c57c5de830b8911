/*
 * Scans the sectors in ascending order and, for each warp to a higher-numbered sector, tests
 * whether the two ports can trade in both directions. Candidates that pass have both legs filled
 * from the port records, then are filtered by the minimum amount and sorted. Results go into the
 * caller's buffer, whose earlier contents are overwritten.
 */
#include "chart/figures/trade_pairs.h"

#include <algorithm>

#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

std::int32_t Traded(const PortRecord& seller, const PortRecord& buyer, int good) {
  const std::int32_t amount = std::min(seller.amounts[good], buyer.amounts[good]);
  // A negative amount on either side counts as nothing to trade: -5 against 600 gives 0.
  return std::max<std::int32_t>(amount, 0);
}

// Fills the legs of a pair whose goods are known; returns the leg's most.
std::int32_t FillLeg(const PortRecord& seller, const PortRecord& buyer, GoodsSet goods,
                     TradePair& pair) {
  std::int32_t most = 0;
  for (int good = 0; good < GoodsCount; ++good) {
    if (!(goods & (1 << good))) continue;
    pair.traded[good] = Traded(seller, buyer, good);
    // The leg is its best single good, not a sum: 500 of one and 400 of another give 500.
    most = std::max(most, pair.traded[good]);
  }
  return most;
}

bool RanksBefore(const TradePair& a, const TradePair& b) {
  if (a.amount != b.amount) return a.amount > b.amount;
  if (a.first != b.first) return a.first < b.first;
  return a.second < b.second;
}

}  // namespace

void FindTradePairs(const Universe& universe, std::int32_t minAmount, TradePairs& found) {
  found.count = 0;
  // The vector stays at this upper bound, so only the first count entries are results.
  found.pairs.resize(static_cast<std::size_t>(universe.sectorCount) * MaxWarps / 2);
  RecordIndex index;
  IndexRecords(universe, index);
  for (int first = 1; first <= universe.sectorCount; ++first) {
    const SectorRecord& a = universe.sectors[first];
    if (!IsTradingClass(a.portClass)) continue;
    const PortRecord* firstPort = PortOf(universe, index, first);
    if (!firstPort) continue;
    for (int j = 1; j <= a.warpCount; ++j) {
      const SectorNumber second = a.warps[j];
      // Taking only higher numbers finds each pair once and drops self-warps; the upper bound
      // keeps the index below in range.
      if (second <= first || second > universe.sectorCount) continue;
      // A warp listed twice is still one pair.
      if (std::find(a.warps + 1, a.warps + j, second) != a.warps + j) continue;
      const SectorRecord& b = universe.sectors[second];
      if (!IsTradingClass(b.portClass) || !HasWarp(universe, second, first)) continue;
      const GoodsSet firstSells = GoodsSold(a.portClass) & GoodsBought(b.portClass);
      const GoodsSet secondSells = GoodsSold(b.portClass) & GoodsBought(a.portClass);
      if (!firstSells || !secondSells) continue;
      const PortRecord* secondPort = PortOf(universe, index, second);
      if (!secondPort) continue;
      // Zeroed because FillLeg writes only the goods in its set.
      TradePair pair{};
      pair.first = static_cast<SectorNumber>(first);
      pair.second = second;
      pair.firstSells = firstSells;
      pair.secondSells = secondSells;
      pair.firstLeg = FillLeg(*firstPort, *secondPort, firstSells, pair);
      pair.secondLeg = FillLeg(*secondPort, *firstPort, secondSells, pair);
      pair.amount = std::min(pair.firstLeg, pair.secondLeg);
      if (pair.amount < minAmount) continue;
      found.pairs[found.count++] = pair;
    }
  }
  // No two entries share both sectors, so the order is fully determined even though std::sort is
  // not stable.
  std::sort(found.pairs.begin(), found.pairs.begin() + found.count, RanksBefore);
}

}  // namespace halcyra
