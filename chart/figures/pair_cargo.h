// What a trade pair carries: on each way of a round trip of two warps, the
// most units of one good the holds, the selling port's amount and the
// buying port's amount allow, and those units per warp. The database holds
// amounts, not prices, so the figures are units of goods, never credits.
#pragma once

#include <cstdint>

#include "chart/figures/trade_pairs.h"
#include "universe/universe.h"

namespace halcyra {

inline constexpr int DefaultHolds = 50;
inline constexpr int DefaultTrips = 10;
inline constexpr int MostTrips = 1000000;  // keeps the comparisons of units per warp exact

// A good that is carried nowhere.
inline constexpr int NoGood = -1;

struct PairCargo {
  int outGood = NoGood;  // carried from first to second
  std::int32_t outUnits = 0;
  int backGood = NoGood;  // carried from second to first
  std::int32_t backUnits = 0;
  long long units = 0;  // carried in all: trips times both ways
  long long warps = 0;  // taken in all: the reach, then two per trip
};

// Returns the cargo of pair for holds holds (at least 1) over trips round
// trips (1..MostTrips) after reach warps (0..LargestSectorCount) to reach
// it: each way
// the good of that way's goods of which the least of holds, the seller's
// amount and the buyer's amount is the most (the first in the order F, O,
// E on a tie); units is trips times both ways' units, warps reach + 2 *
// trips.
PairCargo CargoOf(const TradePair& pair, int holds, int reach, int trips);

// Returns whether a carries more units per warp than b.
bool CarriesMorePerWarp(const PairCargo& a, const PairCargo& b);

// Returns the units per warp of cargo in hundredths, rounded to the
// nearest (half up).
long long HundredthsPerWarp(const PairCargo& cargo);

}  // namespace halcyra
