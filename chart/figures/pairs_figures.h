// The figures of halcyra-chart's pairs answer: the trade pairs, the best
// first, or those in reach of one sector, which its writers
// (chart/writers/pairs_answers.h) present.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chart/figures/pair_cargo.h"
#include "chart/figures/pair_reach.h"
#include "chart/figures/trade_pairs.h"
#include "universe/universe.h"

namespace halcyra {

// pairs: the trade pairs, the best first.
struct PairRow {
  TradePair pair{};
  std::int8_t firstClass = NoPort;
  std::int8_t secondClass = NoPort;
  int reach = NoCourse;  // with a reach: its length (PairReach)
  PairCargo cargo{};     // with a ranking per warp
};

// What pairs --sort per-warp asks: the holds carried, and with --from the
// round trips made after reaching the pair.
struct PairsPerWarp {
  int holds = DefaultHolds;
  int trips = DefaultTrips;
};

// What pairs --from asks: each pair's reach from `from`, those within
// `within` warps (-1: any), ranked by ranking, avoid never passed through.
struct PairsReach {
  SectorNumber from = 0;
  int within = -1;
  PairRanking ranking = PairRanking::Amount;
  std::vector<SectorNumber> avoid;  // ascending
};

struct PairsFigures {
  long long minAmount = 0;
  long long limit = 0;
  std::optional<PairsReach> reach;      // with --from; its avoid never holds from
  std::optional<PairsPerWarp> perWarp;  // with --sort per-warp
  int found = 0;                        // with reach, those in reach
  std::vector<PairRow> rows;            // the ones shown
};

// Finds the trade pairs trading at least minAmount and, given reach, keeps
// those in reach, ranked as it asks; given perWarp, ranks them by the units
// carried per warp (CargoOf: one round trip without reach, perWarp.trips
// after the reach with it), then by first and second sector. rows holds as
// many as a --limit of limit shows.
PairsFigures ComputePairs(const Universe& universe, long long minAmount, long long limit,
                          const std::optional<PairsReach>& reach = std::nullopt,
                          const std::optional<PairsPerWarp>& perWarp = std::nullopt);

}  // namespace halcyra
