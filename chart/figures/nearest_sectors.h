// The sectors of one kind nearest to a sector: ports of a class, ports that
// buy or sell goods, unexplored sectors, the Star Dock.
#pragma once

#include "chart/figures/course_search.h"
#include "universe/port_classes.h"
#include "universe/universe.h"

namespace halcyra {

enum class SectorKind {
  PortClass,   // a port of class `portClass`
  Buys,        // a port of a trading class that buys every good of `goods`
  Sells,       // a port of a trading class that sells every good of `goods`
  Unexplored,  // a sector whose warps are unknown
  StarDock,    // the Star Dock sector, or a sector marked as holding it
};

struct SectorMatch {
  SectorKind kind;
  int portClass;   // for SectorKind::PortClass
  GoodsSet goods;  // for SectorKind::Buys and SectorKind::Sells
};

// The matching sectors with a known course from the origin, nearest first.
struct NearestSectors {
  int count;
  std::vector<SectorNumber> sectors;  // count entries, sized by FindNearest
  std::vector<std::int32_t> lengths;
};

// Returns whether sector (1..N) is of the kind match asks for.
bool MatchesSector(const Universe& universe, int sector, const SectorMatch& match);

// Lists the sectors that match and that search (from its origin) reached, by
// course length and then sector number; the origin counts, at length 0.
void FindNearest(const Universe& universe, const CourseSearch& search, const SectorMatch& match,
                 NearestSectors& nearest);

}  // namespace halcyra
