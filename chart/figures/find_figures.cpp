/*
 * Tests each sector in ascending order against one matcher, whose record index also serves the
 * descriptions.
 */
#include "chart/figures/find_figures.h"

#include "traffic/sector_description.h"

namespace halcyra {

FindFigures ComputeFind(const Universe& universe, const SectorConditions& conditions) {
  FindFigures figures;
  figures.conditions = conditions;
  const SectorMatcher matcher(universe, figures.conditions);
  for (int sector = 1; sector <= universe.sectorCount; ++sector) {
    if (!matcher.Matches(sector)) continue;
    // The string copies the text while the temporary description still exists; it ends with this
    // statement.
    figures.sectors.push_back({sector, std::string(TextOf(SectorDescription(
                                           universe, sector, "", -1, &matcher.Records())))});
  }
  return figures;
}

}  // namespace halcyra
