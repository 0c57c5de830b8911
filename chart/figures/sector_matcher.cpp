/*
 * Tests a sector against the conditions asked and gives up at the first one it fails. Matches
 * looks at the sector's own record first, then hands over to MatchesPort for class, goods and
 * amounts, and last to MatchesNote, which has to search text. Both find their records through the
 * index the constructor builds.
 */
#include "chart/figures/sector_matcher.h"

#include <algorithm>
#include <string_view>

namespace halcyra {

namespace {

char Lower(char c) {
  // Bytes outside A to Z pass unchanged, whatever the locale.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                 [](char a, char b) { return Lower(a) == Lower(b); });
  // An empty part is found at text.begin(), which equals text.end() when the text is empty too;
  // the second test makes that a match.
  return found != text.end() || part.empty();
}

}  // namespace

bool HasConditions(const SectorConditions& conditions) {
  return conditions.portClass != AnyPortClass || conditions.buys != 0 || conditions.sells != 0 ||
         conditions.minAmount >= 0 || conditions.unexplored || conditions.starDock ||
         conditions.deadEnd || conditions.fighters || conditions.lane ||
         conditions.note.has_value();
}

SectorMatcher::SectorMatcher(const Universe& universe, const SectorConditions& conditions)
    : universe_(universe), conditions_(conditions) {
  IndexRecords(universe, index_);
}

bool SectorMatcher::MatchesPort(int sector) const {
  const SectorConditions& c = conditions_;
  const std::int8_t portClass = universe_.sectors[sector].portClass;
  if (c.portClass != AnyPortClass && portClass != c.portClass) return false;
  if (c.buys == 0 && c.sells == 0) return true;
  if (!IsTradingClass(portClass)) return false;
  // Every bit asked must be present: with buys 5, a port buying just good 0 gives 1, not 5, and
  // fails.
  if ((GoodsBought(portClass) & c.buys) != c.buys) return false;
  if ((GoodsSold(portClass) & c.sells) != c.sells) return false;
  // With no amount asked the class alone decides, so a port without a record still matches; a
  // minimum of 0 already requires the record.
  if (c.minAmount < 0) return true;
  const PortRecord* port = PortOf(universe_, index_, sector);
  if (!port) return false;
  const GoodsSet goods = c.buys | c.sells;
  for (int good = 0; good < GoodsCount; ++good) {
    // buys 2 and sells 4 make goods 6, so amounts[1] and amounts[2] are checked and amounts[0] is
    // ignored.
    if ((goods & (1 << good)) && port->amounts[good] < c.minAmount) return false;
  }
  return true;
}

bool SectorMatcher::MatchesNote(int sector) const {
  const std::int32_t record = index_.note[sector];
  // Index 0 stands for a sector without a note.
  if (record == 0) return false;
  const NoteRecord& note = universe_.notes[record];
  return ContainsIgnoringCase(std::string_view(note.text, note.length), *conditions_.note);
}

bool SectorMatcher::Matches(int sector) const {
  const SectorConditions& c = conditions_;
  const SectorRecord& record = universe_.sectors[sector];
  if (c.unexplored && record.warpCount != 0) return false;
  if (c.deadEnd && !IsDeadEnd(universe_, sector)) return false;
  if (c.fighters && (record.flags & FlagFighters) == 0) return false;
  if (c.lane && (record.flags & FlagSpaceLane) == 0) return false;
  if (c.starDock && sector != universe_.spaceDock && (record.flags & FlagStarDock) == 0) {
    return false;
  }
  if (!MatchesPort(sector)) return false;
  // MatchesNote dereferences the note condition, so it may run only when one is set.
  return !c.note || MatchesNote(sector);
}

}  // namespace halcyra
