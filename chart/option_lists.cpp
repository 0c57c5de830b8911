/*
 * Splits comma-separated option values and turns them into sectors or map marks. One walk over the
 * list hands each item to a callback, which reads it or gives a reason and stops the walk. Both
 * parsers gather into a local value and store it only if the whole list was good, so a refused
 * list leaves the caller's value as it was. The validators wrap these parsers for CLI11.
 */
#include "chart/option_lists.h"

#include <algorithm>

#include "chart/chart_command.h"

namespace halcyra {

bool ForEachListItem(std::string_view list, const std::function<bool(std::string_view)>& item) {
  // An empty list has no items, but "5," has two, "5" and an empty one, which the callback must
  // judge.
  if (list.empty()) return true;
  for (;;) {
    const std::size_t comma = list.find(',');
    if (!item(list.substr(0, comma))) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

bool ParseSectorList(std::string_view list, int limit, std::vector<SectorNumber>& sectors,
                     std::string& reason) {
  std::vector<SectorNumber> read;
  const bool ok = ForEachListItem(list, [&](std::string_view item) {
    SectorNumber sector = 0;
    if (ParseSectorNumber(item, limit, sector)) {
      read.push_back(sector);
      return true;
    }
    reason = SectorNumberFault(item, limit);
    return false;
  });
  if (!ok) return false;
  // Sorting first brings duplicates together for unique: "7,5,7" becomes 5, 7.
  std::sort(read.begin(), read.end());
  read.erase(std::unique(read.begin(), read.end()), read.end());
  sectors = std::move(read);
  return true;
}

bool ParseMarkList(std::string_view list, MapMarks& marks, std::string& reason) {
  MapMarks read;
  const bool ok = ForEachListItem(list, [&](std::string_view item) {
    if (!item.empty()) return ParseMapMarks(item, read, reason);
    reason = "empty name in the mark list \"" + std::string(list) + "\" (" +
             std::string(MapMarkNames) + ")";
    return false;
  });
  if (ok) marks = read;
  return ok;
}

// Keeps references to both arguments, so they must outlive the validator; the limit is read when a
// list is checked, not here.
CLI::Validator SectorListCheck(std::vector<SectorNumber>& sectors, const int& limit) {
  return CLI::Validator(
      [&sectors, &limit](std::string& list) {
        std::string reason;
        return ParseSectorList(list, limit, sectors, reason) ? std::string() : reason;
      },
      "LIST", "sector list");
}

CLI::Validator MarkListCheck(MapMarks& marks) {
  return CLI::Validator(
      [&marks](std::string& list) {
        std::string reason;
        return ParseMarkList(list, marks, reason) ? std::string() : reason;
      },
      "LIST", "mark list");
}

}  // namespace halcyra
