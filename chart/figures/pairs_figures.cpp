/*
 * Turns the trade pairs that FindTradePairs yields into rows for the writers. Without a reach the
 * rows start from that finder's order; with one, a course search from the chosen sector first
 * narrows and ranks the pairs. Ranking per warp needs a cargo on every candidate, so it builds all
 * rows, sorts them and cuts to the limit last, while the other rankings cut before building rows.
 */
#include "chart/figures/pairs_figures.h"

#include <algorithm>
#include <memory>

#include "chart/figures/course_search.h"
#include "chart/figures/figure_tools.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// Ranks rows by the units carried per warp, then by first and second sector.
void RankPerWarp(const PairsPerWarp& perWarp, bool reached, std::vector<PairRow>& rows) {
  for (PairRow& row : rows) {
    // Without a reach, row.reach holds NoCourse, which is no distance to compute with, so a reach
    // of 0 and one trip are passed: 0 + 2 * 1 = 2 warps.
    row.cargo = reached ? CargoOf(row.pair, perWarp.holds, row.reach, perWarp.trips)
                        : CargoOf(row.pair, perWarp.holds, 0, 1);
  }
  std::sort(rows.begin(), rows.end(), [](const PairRow& a, const PairRow& b) {
    // Neither carrying more than the other means a tie; the sector numbers then settle the order,
    // since std::sort keeps none among equals.
    if (CarriesMorePerWarp(a.cargo, b.cargo)) return true;
    if (CarriesMorePerWarp(b.cargo, a.cargo)) return false;
    if (a.pair.first != b.pair.first) return a.pair.first < b.pair.first;
    return a.pair.second < b.pair.second;
  });
}

}  // namespace

PairsFigures ComputePairs(const Universe& universe, long long minAmount, long long limit,
                          const std::optional<PairsReach>& reach,
                          const std::optional<PairsPerWarp>& perWarp) {
  PairsFigures figures;
  figures.minAmount = minAmount;
  figures.limit = limit;
  figures.perWarp = perWarp;
  auto found = std::make_unique<TradePairs>();
  FindTradePairs(universe, static_cast<std::int32_t>(minAmount), *found);
  auto rowOf = [&universe](const TradePair& pair, int length) {
    return PairRow{pair, universe.sectors[pair.first].portClass,
                   universe.sectors[pair.second].portClass, length};
  };
  if (!reach) {
    // Counted before the limit cuts, so found can exceed the number of rows.
    figures.found = found->count;
    if (perWarp) {
      for (int i = 0; i < found->count; ++i) {
        figures.rows.push_back(rowOf(found->pairs[i], NoCourse));
      }
      RankPerWarp(*perWarp, false, figures.rows);
      figures.rows.resize(ShownCount(limit, found->count));
      return figures;
    }
    const int shown = ShownCount(limit, found->count);
    for (int i = 0; i < shown; ++i) figures.rows.push_back(rowOf(found->pairs[i], NoCourse));
    return figures;
  }
  figures.reach = reach;
  auto avoided = std::make_unique<AvoidSet>();
  // The set must be filled before the search, and the same set goes to FindPairsInReach, which
  // relies on both agreeing.
  figures.reach->avoid = MarkAvoided(reach->avoid, reach->from, reach->from, *avoided);
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, reach->from, avoided.get(), *search);
  PairsInReach near;
  FindPairsInReach(*search, avoided.get(), *found, reach->within, reach->ranking, near);
  figures.found = near.count;
  const int shown = perWarp ? near.count : ShownCount(limit, near.count);
  for (int i = 0; i < shown; ++i) {
    // near.pairs holds indices into found->pairs, and near.reach runs parallel to it.
    figures.rows.push_back(rowOf(found->pairs[near.pairs[i]], near.reach[i]));
  }
  if (perWarp) {
    RankPerWarp(*perWarp, true, figures.rows);
    figures.rows.resize(ShownCount(limit, near.count));
  }
  return figures;
}

}  // namespace halcyra
