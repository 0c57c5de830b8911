// The JSON layer of halcyra-chart: documents in the order their keys are
// written, database texts as JSON strings, and the pieces several commands
// share (port classes, trading figures).
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

using Json = nlohmann::ordered_json;

// Returns text, whose bytes are 8-bit characters as the database holds
// them, as UTF-8: each byte becomes the character of the same code.
std::string JsonText(std::string_view text);

// Returns the 8-bit characters of a UTF-8 string made by JsonText. Returns
// false when a character lies beyond code 255 or the string is not UTF-8.
bool TextFromJson(std::string_view utf8, std::string& text);

// Returns sector, or null for 0 (no sector).
Json SectorOrNull(int sector);

// Returns the class letters of a port class code ("BSB", "HFS"), or null
// for NoPort.
Json PortClassJson(int code);

// Returns {"F": {"amount": a, "percent": p}, "O": ..., "E": ...} for a port
// record, or null without one.
Json TradingJson(const PortRecord* port);

// Returns the names of the marks among flags, in this order: "space_lane",
// "star_dock", "fighters", "note".
Json MarksJson(int flags);

// Returns a list of sectors as an array.
Json SectorsJson(const SectorNumber* sectors, int count);

// Writes document, indented, and a line end.
void WriteJson(std::ostream& out, const Json& document);

}  // namespace halcyra
