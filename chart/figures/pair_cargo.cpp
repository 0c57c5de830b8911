#include "chart/figures/pair_cargo.h"

#include <algorithm>

namespace halcyra {

namespace {

// Fills good and units with the way's best load.
void LoadWay(const TradePair& pair, GoodsSet goods, int holds, int& good, std::int32_t& units) {
  good = NoGood;
  units = 0;
  for (int g = 0; g < GoodsCount; ++g) {
    if (!(goods & (1 << g))) continue;
    // traded is already the least of the two ports' amounts, at least 0.
    const std::int32_t load = std::min<std::int32_t>(holds, pair.traded[g]);
    if (good == NoGood || load > units) {
      good = g;
      units = load;
    }
  }
}

}  // namespace

PairCargo CargoOf(const TradePair& pair, int holds, int reach, int trips) {
  PairCargo cargo;
  LoadWay(pair, pair.firstSells, holds, cargo.outGood, cargo.outUnits);
  LoadWay(pair, pair.secondSells, holds, cargo.backGood, cargo.backUnits);
  cargo.units = static_cast<long long>(trips) * (cargo.outUnits + cargo.backUnits);
  cargo.warps = reach + 2LL * trips;
  return cargo;
}

bool CarriesMorePerWarp(const PairCargo& a, const PairCargo& b) {
  // units are below 2^37 and warps below 2^22: the products fit.
  return a.units * b.warps > b.units * a.warps;
}

long long HundredthsPerWarp(const PairCargo& cargo) {
  return (cargo.units * 200 + cargo.warps) / (2 * cargo.warps);
}

}  // namespace halcyra
