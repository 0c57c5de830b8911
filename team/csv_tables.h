// The universe as CSV tables for spreadsheets, one table per document: a
// header row, then a row per sector, warp, port or note, quoted as RFC 4180
// has it and ending in CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

enum class CsvTable {
  Sectors,  // sector, explored, warp_count, port_class, marks, flags, note
  Warps,    // from, to, slot, both_ways
  Ports,    // sector, port_class, the nine figures of the port record
  Notes,    // sector, text
};

// Returns the table called name ("sectors", "warps", "ports", "notes"), or
// nothing for another name.
std::optional<CsvTable> CsvTableNamed(std::string_view name);

// Appends table of universe to text. A field holding a comma, a quote, a
// line end or another control character is quoted, its quotes doubled;
// note bytes above 127 are written as the UTF-8 of the character of the
// same code.
void WriteCsvTable(const Universe& universe, CsvTable table, std::string& text);

}  // namespace halcyra
