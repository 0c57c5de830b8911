// The JSON layer of halcyra-chart: documents written straight into a text
// as they are built, keys in the order written, a record per line, and the
// pieces several commands share (port classes, trading figures, marks).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

inline constexpr int MaxJsonDepth = 16;

// Block: each member on a line of its own, indented. Line: the whole value
// on one line; whatever it holds is written on that line too.
enum class JsonLayout { Block, Line };

// A document being written: its text so far and the containers still open.
struct JsonOutput {
  std::string text;  // reserve it when the document will be long
  int depth = 0;
  bool empty[MaxJsonDepth] = {};   // nothing written yet in the container at that depth
  bool inLine[MaxJsonDepth] = {};  // the container at that depth is on one line
  char closer[MaxJsonDepth] = {};  // '}' or ']'
  bool afterKey = false;           // a key was written, its value comes next
};

// Opens an object or an array (the value of the last key, or an element);
// at most MaxJsonDepth may be open at once.
void JsonBeginObject(JsonOutput& json, JsonLayout layout = JsonLayout::Block);
void JsonBeginArray(JsonOutput& json, JsonLayout layout = JsonLayout::Block);

// Closes the innermost object or array.
void JsonEnd(JsonOutput& json);

// Writes the key of the next member of the open object; keys are plain
// letters, digits and underscores of at most 60 characters, written as they
// are.
void JsonKey(JsonOutput& json, std::string_view key);

void JsonNumber(JsonOutput& json, long long value);
void JsonUnsigned(JsonOutput& json, unsigned long long value);
void JsonBool(JsonOutput& json, bool value);
void JsonNull(JsonOutput& json);

// Writes hundredths / 100 as a number with two decimals (593: 5.93).
void JsonHundredths(JsonOutput& json, long long hundredths);

// Writes text, whose bytes are 8-bit characters as the database holds them,
// as a JSON string: each byte stands for the character of the same code.
void JsonString(JsonOutput& json, std::string_view text);

// Writes sector, or null for 0 (no sector).
void JsonSectorOrNull(JsonOutput& json, int sector);

// Writes the letters of a port class code ("BSB", "HFS"), or null for NoPort.
void JsonPortClass(JsonOutput& json, int code);

// Writes {"F": {"amount": a, "percent": p}, "O": ..., "E": ...} for a port
// record, or null without one.
void JsonTrading(JsonOutput& json, const PortRecord* port);

// Writes the names of the marks among flags, in this order: "space_lane",
// "star_dock", "fighters", "note".
void JsonMarks(JsonOutput& json, int flags);

// Writes a list of sectors as an array on one line.
void JsonSectors(JsonOutput& json, const SectorNumber* sectors, int count);

// Writes the finished document and a line end.
void WriteJson(std::ostream& out, const JsonOutput& json);

}  // namespace halcyra
