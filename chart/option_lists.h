// The comma-separated lists of halcyra-chart's options (--avoid, --border,
// --mark): one reading of a list, kept by the check that reads it.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace halcyra
