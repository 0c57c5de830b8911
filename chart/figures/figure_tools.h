// What the figures of several of halcyra-chart's answers share: the rows a
// --limit shows, the avoided sectors, a sector's port record, the letters
// of goods.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/figures/course_search.h"
#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"
#include "universe/universe.h"

namespace halcyra {

// Returns how many of found answers a --limit of limit shows: all of them
// for 0, otherwise at most limit.
inline int ShownCount(long long limit, int found) {
  return limit == 0 || limit > found ? found : static_cast<int>(limit);
}

// Marks in avoided every sector of avoid but from and to, which a search
// never avoids; returns the sectors marked, ascending when avoid is.
std::vector<SectorNumber> MarkAvoided(const std::vector<SectorNumber>& avoid, SectorNumber from,
                                      SectorNumber to, AvoidSet& avoided);

// Returns a copy of the port record of sector, or nothing when it has none.
std::optional<PortRecord> TradingOf(const Universe& universe, const RecordIndex& index, int sector);

// Returns the letters of goods in the order F, O, E ("FE").
std::string GoodsText(GoodsSet goods);

}  // namespace halcyra
