/*
 * Small helpers that copy a port record, spell out a set of goods and fill an avoid set.
 */
#include "chart/figures/figure_tools.h"

namespace halcyra {

std::optional<PortRecord> TradingOf(const Universe& universe, const RecordIndex& index,
                                    int sector) {
  const PortRecord* port = PortOf(universe, index, sector);
  if (!port) return std::nullopt;
  return *port;
}

std::string GoodsText(GoodsSet goods) {
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    // Bit i of the set stands for letter i: 5 has bits 0 and 2, giving "FE".
    if (goods & (1 << good)) text += GoodLetters[good];
  }
  return text;
}

std::vector<SectorNumber> MarkAvoided(const std::vector<SectorNumber>& avoid, SectorNumber from,
                                      SectorNumber to, AvoidSet& avoided) {
  std::vector<SectorNumber> marked;
  for (const SectorNumber sector : avoid) {
    if (sector == from || sector == to) continue;
    // The sector indexes the set unchecked, so it must not exceed LargestSectorCount.
    avoided.avoided[sector] = true;
    marked.push_back(sector);
  }
  return marked;
}

}  // namespace halcyra
