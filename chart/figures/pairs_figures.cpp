#include "chart/figures/pairs_figures.h"

#include <memory>

#include "chart/figures/course_search.h"
#include "chart/figures/figure_tools.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

PairsFigures ComputePairs(const Universe& universe, long long minAmount, long long limit,
                          const std::optional<PairsReach>& reach) {
  PairsFigures figures;
  figures.minAmount = minAmount;
  figures.limit = limit;
  auto found = std::make_unique<TradePairs>();
  FindTradePairs(universe, static_cast<std::int32_t>(minAmount), *found);
  auto rowOf = [&universe](const TradePair& pair, int length) {
    return PairRow{pair, universe.sectors[pair.first].portClass,
                   universe.sectors[pair.second].portClass, length};
  };
  if (!reach) {
    figures.found = found->count;
    const int shown = ShownCount(limit, found->count);
    for (int i = 0; i < shown; ++i) figures.rows.push_back(rowOf(found->pairs[i], NoCourse));
    return figures;
  }
  figures.reach = reach;
  auto avoided = std::make_unique<AvoidSet>();
  figures.reach->avoid = MarkAvoided(reach->avoid, reach->from, reach->from, *avoided);
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, reach->from, avoided.get(), *search);
  PairsInReach near;
  FindPairsInReach(*search, avoided.get(), *found, reach->within, reach->ranking, near);
  figures.found = near.count;
  const int shown = ShownCount(limit, near.count);
  for (int i = 0; i < shown; ++i) {
    figures.rows.push_back(rowOf(found->pairs[near.pairs[i]], near.reach[i]));
  }
  return figures;
}

}  // namespace halcyra
