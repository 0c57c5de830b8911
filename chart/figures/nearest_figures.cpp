/*
 * Searches once from the start, lets FindNearest filter and order what was reached, and builds
 * rows for only the part the limit shows.
 */
#include "chart/figures/nearest_figures.h"

#include <memory>

#include "chart/figures/course_search.h"
#include "chart/figures/figure_tools.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

NearestFigures ComputeNearest(const Universe& universe, SectorNumber from,
                              const SectorConditions& conditions, long long limit,
                              const std::vector<SectorNumber>& avoid) {
  NearestFigures figures;
  figures.from = from;
  figures.conditions = conditions;
  figures.limit = limit;
  auto avoided = std::make_unique<AvoidSet>();
  // Passing from as both ends exempts just that one sector.
  figures.avoid = MarkAvoided(avoid, from, from, *avoided);
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, from, avoided.get(), *search);
  auto nearest = std::make_unique<NearestSectors>();
  const SectorMatcher matcher(universe, figures.conditions);
  FindNearest(*search, matcher, *nearest);
  // The matcher's own record index is reused for the port lookups, so the matcher must live until
  // the rows are built.
  const RecordIndex& index = matcher.Records();
  // The total is taken before the limit: 40 matches with limit 10 give found 40 and 10 rows.
  figures.found = nearest->count;
  const int shown = ShownCount(limit, nearest->count);
  for (int i = 0; i < shown; ++i) {
    const SectorNumber sector = nearest->sectors[i];
    figures.rows.push_back({sector, nearest->lengths[i], universe.sectors[sector].portClass,
                            TradingOf(universe, index, sector)});
  }
  return figures;
}

}  // namespace halcyra
