// The comma-separated lists of halcyra-chart's options (--avoid, --border,
// --mark): one reading of a list, kept by the check that reads it; and the
// avoid options, --avoid LIST or @FILE and --avoid-marked, which add up.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/figures/sector_matcher.h"
#include "maps/map_options.h"
#include "universe/universe.h"

namespace halcyra {

// Calls item on every item of the comma-separated list, in order; an empty
// list has no items. Returns false as soon as item does, true otherwise.
bool ForEachListItem(std::string_view list, const std::function<bool(std::string_view)>& item);

// Reads the sector numbers 1..limit of list into sectors, ascending and
// without repeats (an empty list: none). Returns false, with the one-line
// reason in reason, when an item is not such a sector number.
bool ParseSectorList(std::string_view list, int limit, std::vector<SectorNumber>& sectors,
                     std::string& reason);

// Reads the mark names of list into marks (an empty list: none). Returns
// false, with the one-line reason in reason, at an unknown or empty name.
bool ParseMarkList(std::string_view list, MapMarks& marks, std::string& reason);

// Checks a sector list option of sectors 1..limit (read at each check: the
// run's sectorCount) and keeps what it read in sectors; both must outlive
// the parse.
CLI::Validator SectorListCheck(std::vector<SectorNumber>& sectors, const int& limit);

// Checks a mark list option and keeps what it read in marks, which must
// outlive the parse.
CLI::Validator MarkListCheck(MapMarks& marks);

// What the avoid options of a command were given, each one kept by its
// check: --avoid LIST or @FILE and --avoid-marked MARK, each as often as
// wanted.
struct AvoidOptions {
  std::vector<std::string> lists;        // each --avoid, as given
  std::vector<std::string> marks;        // each --avoid-marked, as given
  std::vector<SectorNumber> sectors;     // of every --avoid, in the order read
  std::vector<SectorConditions> marked;  // one per --avoid-marked
};

// Reads an --avoid-marked value into conditions: "fighters", "lane" or
// "note:TEXT" (sectors whose note contains TEXT). Returns false, with the
// one-line reason in reason, for anything else.
bool ParseAvoidMark(std::string_view text, SectorConditions& conditions, std::string& reason);

// Adds --avoid (a sector list or @FILE, whose help is what followed by how
// it is written) and --avoid-marked to command, both to be given as often
// as wanted, each checked as it is read and kept in avoid, which must
// outlive the parse, as limit must (the run's sectorCount). When needs is
// given, both options need it. Returns the --avoid option.
CLI::Option* AddAvoidOptions(CLI::App* command, AvoidOptions& avoid, const int& limit,
                             const std::string& what, CLI::Option* needs = nullptr);

// Returns every sector avoid names, ascending and without repeats: those of
// its lists and files, and those the matcher picks in universe for each of
// its marks.
std::vector<SectorNumber> AvoidedSectors(const Universe& universe, const AvoidOptions& avoid);

}  // namespace halcyra
