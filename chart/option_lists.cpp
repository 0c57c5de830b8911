/*
 * Turns the text of list and avoid options into sector numbers, marks and conditions, and later
 * into one sorted set of avoided sectors. The work has two stages: CLI11 checks parse each value
 * as it is read and store the result as a side effect, then AvoidedSectors applies the stored
 * marks to a loaded universe. The parsers fill a local result and hand it over only when the whole
 * value is good. An AvoidOptions is the state shared by both stages, so it must live from the
 * parse to the answer.
 */
#include "chart/option_lists.h"

#include <algorithm>

#include "chart/avoid_file.h"
#include "chart/chart_command.h"

namespace halcyra {

// Empty items are passed on, not skipped: "3,,5" yields "3", "" and "5", and "3," yields "3" and
// "". Only a wholly empty list has no items. The views point into the caller's text.
bool ForEachListItem(std::string_view list, const std::function<bool(std::string_view)>& item) {
  if (list.empty()) return true;
  for (;;) {
    const std::size_t comma = list.find(',');
    // Without a further comma, comma is npos and substr takes the whole rest, so the last item
    // needs no special case.
    if (!item(list.substr(0, comma))) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

// On failure sectors keeps its former content, since the items gather in read first. "7,3,7" with
// limit 10 gives 3 and 7.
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
  // std::unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(read.begin(), read.end());
  read.erase(std::unique(read.begin(), read.end()), read.end());
  sectors = std::move(read);
  return true;
}

// All items go through the same read, and marks is replaced only once every name was accepted.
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

// To CLI11 an empty string means the value passed; any other string is the error shown.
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

// conditions is reset first, so nothing from an earlier use survives, even on failure. The 5 is
// the length of "note:", so "note:gold" leaves "gold".
bool ParseAvoidMark(std::string_view text, SectorConditions& conditions, std::string& reason) {
  conditions = {};
  if (text == "fighters") {
    conditions.fighters = true;
  } else if (text == "lane") {
    conditions.lane = true;
  } else if (text.starts_with("note:")) {
    conditions.note = std::string(text.substr(5));
  } else {
    reason = "'" + std::string(text) + "' is not a mark to avoid (fighters, lane or note:TEXT)";
    return false;
  }
  return true;
}

namespace {

// Reads one --avoid value, a list or @FILE, into sectors.
std::string ReadAvoidValue(const std::string& value, int limit,
                           std::vector<SectorNumber>& sectors) {
  std::string reason;
  std::vector<SectorNumber> read;
  if (!value.starts_with('@')) {
    if (!ParseSectorList(value, limit, read, reason)) return reason;
  } else {
    const std::string name = value.substr(1);
    std::string text;
    // The parse runs only if the file could be read, so reason comes from the first step that
    // failed.
    if (!ReadAvoidFile(name, text, reason) || !ParseAvoidFile(name, text, limit, read, reason)) {
      return reason;
    }
  }
  // Appends, so that repeated --avoid options add up. Repeats across values stay in until
  // AvoidedSectors removes them.
  sectors.insert(sectors.end(), read.begin(), read.end());
  return {};
}

}  // namespace

CLI::Option* AddAvoidOptions(CLI::App* command, AvoidOptions& avoid, const int& limit,
                             const std::string& what, CLI::Option* needs) {
  // allow_extra_args(false) limits each --avoid to one value; a vector option would otherwise also
  // take the arguments after it, such as a positional one. TakeAll keeps the values of every
  // repetition.
  CLI::Option* lists =
      command
          ->add_option("--avoid", avoid.lists,
                       what +
                           ": comma-separated, or @FILE for the sectors a file lists; an empty "
                           "list: none; may be given again")
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
          ->check(CLI::Validator(
              [&avoid, &limit](std::string& value) {
                return ReadAvoidValue(value, limit, avoid.sectors);
              },
              "LIST|@FILE", "avoid list"));
  CLI::Option* marks =
      command
          ->add_option("--avoid-marked", avoid.marks,
                       "avoid as --avoid does every sector with fighters, on a major space lane "
                       "(lane) or whose note contains TEXT (note:TEXT); may be given again")
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
          ->check(CLI::Validator(
              [&avoid](std::string& value) {
                SectorConditions conditions;
                std::string reason;
                if (!ParseAvoidMark(value, conditions, reason)) return reason;
                // Each mark gets an entry of its own instead of being merged into one set of
                // conditions, so a sector is avoided when it meets one mark, not only when it
                // meets them all.
                avoid.marked.push_back(std::move(conditions));
                return std::string();
              },
              "MARK", "avoided mark"));
  if (needs) {
    lists->needs(needs);
    marks->needs(needs);
  }
  return lists;
}

// Works on a copy, so avoid is unchanged and can be asked again for another universe. Lists
// holding 9 and 4 plus a mark matching 4 and 12 give 4, 9, 12.
std::vector<SectorNumber> AvoidedSectors(const Universe& universe, const AvoidOptions& avoid) {
  std::vector<SectorNumber> sectors = avoid.sectors;
  for (const SectorConditions& conditions : avoid.marked) {
    const SectorMatcher matcher(universe, conditions);
    for (int sector = 1; sector <= universe.sectorCount; ++sector) {
      if (matcher.Matches(sector)) sectors.push_back(sector);
    }
  }
  std::sort(sectors.begin(), sectors.end());
  sectors.erase(std::unique(sectors.begin(), sectors.end()), sectors.end());
  return sectors;
}

}  // namespace halcyra
