/*
 * Builds a JSON document by appending to one string, with a small stack in JsonOutput to remember
 * how each open container is laid out. Every key and value first goes through BeginValue, which
 * settles the comma, line break and indent, so the writers add just their own text. Containers
 * push a level in Begin and pop it in JsonEnd. Callers must pair these calls and follow each key
 * with exactly one value.
 */
#include "chart/writers/chart_json.h"

#include <algorithm>
#include <charconv>

#include "console/console.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

constexpr std::size_t MaxKeyLength = 60;

// Everything a value needs in front of it: the separator from the member
// before, and its line and indent in a block.
void BeginValue(JsonOutput& json) {
  // The separator and indent were already written in front of the key, so its value follows
  // directly.
  if (json.afterKey) {
    json.afterKey = false;
    return;
  }
  // The outermost value has no container and needs no separator.
  if (json.depth == 0) return;
  const int level = json.depth - 1;
  if (!json.empty[level]) json.text += json.inLine[level] ? ", " : ",";
  if (!json.inLine[level]) {
    json.text += '\n';
    // The indent is two blanks per open container, so members of the outermost object get two.
    json.text.append(2 * static_cast<std::size_t>(json.depth), ' ');
  }
  json.empty[level] = false;
}

void Begin(JsonOutput& json, char opener, char closer, JsonLayout layout) {
  // This has to be read before the new level is pushed. It forces a container inside a line onto
  // that line even when the caller asks for a block.
  const bool enclosedInLine = json.depth > 0 && json.inLine[json.depth - 1];
  BeginValue(json);
  json.text += opener;
  // The index is the depth before it grows, so a container opened at depth 0 uses slot 0, and
  // BeginValue finds it at depth - 1.
  json.closer[json.depth] = closer;
  json.empty[json.depth] = true;
  json.inLine[json.depth] = layout == JsonLayout::Line || enclosedInLine;
  ++json.depth;
}

void AppendDigits(std::string& text, long long value) {
  // The longest long long takes 20 characters with its sign, so the conversion always fits.
  // to_chars writes no terminator, hence the end pointer.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

bool NeedsNoEscape(std::string_view bytes) {
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

void AppendString(std::string& text, std::string_view bytes) {
  static constexpr char Hex[] = "0123456789abcdef";
  text += '"';
  // Plain text is copied in one append; the loop below runs only when some byte needs an escape or
  // a second byte.
  if (NeedsNoEscape(bytes)) {
    text += bytes;
    text += '"';
    return;
  }
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (code < 0x20) {
      text += "\\u00";
      text += Hex[code >> 4];
      text += Hex[code & 0xF];
    } else if (code < 0x80) {
      text += c;
    } else {
      // Codes 0x80 to 0xFF take two bytes in UTF-8: 0xE9 becomes 0xC3 0xA9.
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  text += '"';
}

}  // namespace

void JsonBeginObject(JsonOutput& json, JsonLayout layout) {
  Begin(json, '{', '}', layout);
}

void JsonBeginArray(JsonOutput& json, JsonLayout layout) {
  Begin(json, '[', ']', layout);
}

void JsonEnd(JsonOutput& json) {
  // Lowering depth first makes the index name the container being closed and puts its closer at
  // the indent of the line that opened it. An empty block skips the line break and closes as [] or
  // {}.
  --json.depth;
  if (!json.empty[json.depth] && !json.inLine[json.depth]) {
    json.text += '\n';
    json.text.append(2 * static_cast<std::size_t>(json.depth), ' ');
  }
  json.text += json.closer[json.depth];
}

void JsonKey(JsonOutput& json, std::string_view key) {
  BeginValue(json);
  // One append for the whole piece: documents hold thousands of keys.
  char piece[MaxKeyLength + 4];
  // A longer key is cut to MaxKeyLength so that it fits piece; the 4 extra bytes are the two
  // quotes, the colon and the blank.
  const std::size_t length = key.size() < MaxKeyLength ? key.size() : MaxKeyLength;
  piece[0] = '"';
  std::copy(key.data(), key.data() + length, piece + 1);
  constexpr std::string_view AfterKey = "\": ";
  std::copy(AfterKey.begin(), AfterKey.end(), piece + 1 + length);
  json.text.append(piece, length + 4);
  json.afterKey = true;
}

void JsonNumber(JsonOutput& json, long long value) {
  BeginValue(json);
  AppendDigits(json.text, value);
}

void JsonUnsigned(JsonOutput& json, unsigned long long value) {
  BeginValue(json);
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  json.text.append(digits, end);
}

void JsonBool(JsonOutput& json, bool value) {
  BeginValue(json);
  json.text += value ? "true" : "false";
}

void JsonNull(JsonOutput& json) {
  BeginValue(json);
  json.text += "null";
}

void JsonHundredths(JsonOutput& json, long long hundredths) {
  BeginValue(json);
  json.text += TextOf(HundredthsText(hundredths));
}

void JsonString(JsonOutput& json, std::string_view text) {
  BeginValue(json);
  AppendString(json.text, text);
}

void JsonSectorOrNull(JsonOutput& json, int sector) {
  if (sector == 0) {
    JsonNull(json);
  } else {
    JsonNumber(json, sector);
  }
}

void JsonPortClass(JsonOutput& json, int code) {
  if (code == NoPort) {
    JsonNull(json);
  } else {
    JsonString(json, PortClassName(code));
  }
}

void JsonTrading(JsonOutput& json, const PortRecord* port) {
  if (!port) {
    JsonNull(json);
    return;
  }
  JsonBeginObject(json, JsonLayout::Line);
  for (int good = 0; good < GoodsCount; ++good) {
    JsonKey(json, std::string_view(&GoodLetters[good], 1));
    // The default block layout has no effect here, because the enclosing object is a line.
    JsonBeginObject(json);
    JsonKey(json, "amount");
    JsonNumber(json, port->amounts[good]);
    JsonKey(json, "percent");
    JsonNumber(json, port->percents[good]);
    JsonEnd(json);
  }
  JsonEnd(json);
}

void JsonMarks(JsonOutput& json, int flags) {
  struct Mark {
    int flag;
    const char* name;
  };
  // The order of this table is the order of the names in the output. Bits that match no entry are
  // left out.
  static constexpr Mark Marks[] = {{FlagSpaceLane, "space_lane"},
                                   {FlagStarDock, "star_dock"},
                                   {FlagFighters, "fighters"},
                                   {FlagNote, "note"}};
  JsonBeginArray(json, JsonLayout::Line);
  for (const Mark& mark : Marks) {
    if (flags & mark.flag) JsonString(json, mark.name);
  }
  JsonEnd(json);
}

void JsonSectors(JsonOutput& json, const SectorNumber* sectors, int count) {
  JsonBeginArray(json, JsonLayout::Line);
  for (int i = 0; i < count; ++i) JsonNumber(json, sectors[i]);
  JsonEnd(json);
}

void WriteJson(std::ostream& out, const JsonOutput& json) {
  // The text goes out as it stands, so every container must have been closed before.
  out << json.text << '\n';
}

}  // namespace halcyra
