/*
 * Turns an export document into a universe: the text is parsed into a JSON tree, then the Star
 * Dock, sectors, ports and notes are read from it in turn. The readers build a place text such as
 * sectors[12] for each entry and pass its values through small checkers, which return the checked
 * value or throw a Refusal. ImportJson opens with BeginImport, turns what is thrown into the
 * returned reason and closes with EndImport. After a refusal the universe holds whatever was read
 * up to that point.
 */
#include "team/json_import.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "team/imported_universe.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

using Json = nlohmann::json;

// Deeper than any export document (the document, its ports, a port, its
// amounts).
constexpr int MaxImportDepth = 8;

// Thrown where the document is refused; ImportJson turns it into its text.
struct Refusal {
  std::string reason;
};

// Never returns, so code after a failed check can rely on that check, and PortClassOf can end in a
// call to it without a return value.
[[noreturn]] void Refuse(const std::string& place, const std::string& what) {
  throw Refusal{place + ": " + what};
}

long long Integer(const Json& value, const std::string& place) {
  if (!value.is_number_integer()) Refuse(place, "not a whole number");
  // The parser keeps a non-negative integer as unsigned 64-bit. The bound is tested before the
  // cast, so 18446744073709551615 is refused here and does not come out as -1.
  if (value.is_number_unsigned()) {
    const auto number = value.get<unsigned long long>();
    if (number > 1000000000ull) Refuse(place, "out of range");
    return static_cast<long long>(number);
  }
  return value.get<long long>();
}

SectorNumber Sector(const Universe& universe, const Json& value, const std::string& place) {
  const long long number = Integer(value, place);
  const std::string fault = SectorFault(universe, number);
  if (!fault.empty()) Refuse(place, fault);
  return static_cast<SectorNumber>(number);
}

// FigureFault sees the wide number, before the cast: 70000 would otherwise wrap to 4464 and pass
// unnoticed.
std::int16_t Figure(const Json& value, const std::string& place) {
  const long long number = Integer(value, place);
  const std::string fault = FigureFault(number);
  if (!fault.empty()) Refuse(place, fault);
  return static_cast<std::int16_t>(number);
}

// The reference points into object and lasts as long as the document does. A member that is
// present but null counts as found; the caller's type check then refuses it.
const Json& Member(const Json& object, const char* key, const std::string& place) {
  const auto found = object.find(key);
  if (found == object.end()) Refuse(place, std::string("no \"") + key + "\"");
  return *found;
}

// A missing key reads as an empty array, so a document may leave out its ports or notes; a null
// there is refused. The empty array is static because a reference to it is returned.
const Json& Array(const Json& document, const char* key) {
  static const Json empty = Json::array();
  const auto found = document.find(key);
  if (found == document.end()) return empty;
  if (!found->is_array()) Refuse(key, "not an array");
  return *found;
}

int PortClassOf(const Json& sector, const std::string& place) {
  // The code decides when it is present, whatever the letters say, and a null code is refused as
  // no whole number. NoPort is let through beside the classes, as it marks a sector with no port.
  if (const auto code = sector.find("port_class_code"); code != sector.end()) {
    const long long value = Integer(*code, place + ".port_class_code");
    if (value != NoPort && !IsPortClass(static_cast<int>(value))) {
      Refuse(place + ".port_class_code", std::to_string(value) + " is no class (-1 to 8)");
    }
    return static_cast<int>(value);
  }
  const auto letters = sector.find("port_class");
  if (letters == sector.end() || letters->is_null()) return NoPort;
  if (letters->is_string()) {
    // Tries each class name in turn, so the letters must match what PortClassName gives exactly;
    // anything else ends in the refusal below.
    for (int code = 0; code < PortClassCount; ++code) {
      if (letters->get<std::string>() == PortClassName(code)) return code;
    }
  }
  Refuse(place + ".port_class", "not a port class (BBB to SSS, HFS, or null)");
}

int FlagsOf(const Json& sector, const std::string& place) {
  if (const auto flags = sector.find("flags"); flags != sector.end()) {
    return Figure(*flags, place + ".flags");
  }
  const auto marks = sector.find("marks");
  if (marks == sector.end()) return 0;
  if (!marks->is_array()) Refuse(place + ".marks", "not an array");
  static const std::pair<const char*, int> names[] = {{"space_lane", FlagSpaceLane},
                                                      {"star_dock", FlagStarDock},
                                                      {"fighters", FlagFighters},
                                                      {"note", FlagNote}};
  int flags = 0;
  for (std::size_t i = 0; i < marks->size(); ++i) {
    const Json& mark = (*marks)[i];
    // 0 stands for no match, which covers a mark that is not a string as well as an unknown name.
    int bit = 0;
    for (const auto& [name, flag] : names) {
      if (mark.is_string() && mark.get<std::string>() == name) bit = flag;
    }
    if (bit == 0) {
      Refuse(place + ".marks[" + std::to_string(i) + "]",
             "not a mark (space_lane, star_dock, fighters, note)");
    }
    // Marks combine by OR, so naming one twice changes nothing.
    flags |= bit;
  }
  return flags;
}

void ReadSectors(const Json& document, Universe& universe) {
  const Json& sectors = Array(document, "sectors");
  // One entry more than the sector count, since sector 0 can be listed too.
  std::vector<bool> seen(static_cast<std::size_t>(universe.sectorCount) + 1, false);
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    const std::string place = "sectors[" + std::to_string(i) + "]";
    const Json& entry = sectors[i];
    if (!entry.is_object()) Refuse(place, "not an object");
    const SectorNumber s = Sector(universe, Member(entry, "sector", place), place + ".sector");
    if (seen[s]) Refuse(place, "sector " + std::to_string(s) + " is listed twice");
    seen[s] = true;
    SectorRecord& record = universe.sectors[s];
    record.warpCount = 0;
    if (const auto warps = entry.find("warps"); warps != entry.end()) {
      if (!warps->is_array()) Refuse(place + ".warps", "not an array");
      if (warps->size() > static_cast<std::size_t>(MaxWarps)) {
        Refuse(place + ".warps", std::to_string(warps->size()) + " warps (at most 6)");
      }
      for (std::size_t j = 0; j < warps->size(); ++j) {
        // Warp slots count from 1: the warps [5, 9] fill slots 1 and 2, and slot 0 is not written.
        // Order, repeats and a warp of 0 are kept as given.
        record.warps[j + 1] =
            Sector(universe, (*warps)[j], place + ".warps[" + std::to_string(j) + "]");
      }
      record.warpCount = static_cast<std::uint8_t>(warps->size());
    }
    record.portClass = static_cast<std::int8_t>(PortClassOf(entry, place));
    record.flags = static_cast<std::int16_t>(FlagsOf(entry, place));
  }
}

// Hands each good's value and place to store. A missing optional object leaves what the caller set
// beforehand, but an object that is present must have every good's letter.
void ReadGoods(const Json& port, const char* key, const std::string& place, bool required,
               auto store) {
  const auto goods = port.find(key);
  if (goods == port.end()) {
    if (required) Refuse(place, std::string("no \"") + key + "\"");
    return;
  }
  if (!goods->is_object()) Refuse(place + "." + key, "not an object");
  for (int good = 0; good < GoodsCount; ++good) {
    const char letter[2] = {GoodLetters[good], '\0'};
    const std::string at = place + "." + key + "." + letter;
    store(good, Member(*goods, letter, place + "." + key), at);
  }
}

void ReadPorts(const Json& document, Universe& universe) {
  const Json& ports = Array(document, "ports");
  std::vector<bool> seen(static_cast<std::size_t>(universe.sectorCount) + 1, false);
  for (std::size_t i = 0; i < ports.size(); ++i) {
    const std::string place = "ports[" + std::to_string(i) + "]";
    const Json& entry = ports[i];
    if (!entry.is_object()) Refuse(place, "not an object");
    // Zeroed for each entry, so a port without percents gets 0 for each good and nothing carries
    // over from the port before.
    PortRecord port{};
    port.sector = Sector(universe, Member(entry, "sector", place), place + ".sector");
    if (seen[port.sector]) {
      Refuse(place, "a second port of sector " + std::to_string(port.sector));
    }
    seen[port.sector] = true;
    ReadGoods(entry, "amounts", place, true, [&](int good, const Json& value, const auto& at) {
      port.amounts[good] = Figure(value, at);
    });
    ReadGoods(entry, "percents", place, false, [&](int good, const Json& value, const auto& at) {
      const long long percent = Integer(value, at);
      // Tested while still wide: 300 cut to 8 bits would read as 44.
      if (percent < 0 || percent > 100) Refuse(at, "not a percentage (0 to 100)");
      port.percents[good] = static_cast<std::uint8_t>(percent);
    });
    // The second amounts start as a copy of the amounts, which stands when second_amounts is
    // missing. This has to come after amounts are read and before second_amounts.
    std::copy(std::begin(port.amounts), std::end(port.amounts), port.secondAmounts);
    ReadGoods(entry, "second_amounts", place, false,
              [&](int good, const Json& value, const auto& at) {
                port.secondAmounts[good] = Figure(value, at);
              });
    AddImportedPort(universe, port);
  }
}

void ReadNotes(const Json& document, Universe& universe) {
  const Json& notes = Array(document, "notes");
  std::vector<bool> seen(static_cast<std::size_t>(universe.sectorCount) + 1, false);
  std::string bytes;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string place = "notes[" + std::to_string(i) + "]";
    const Json& entry = notes[i];
    if (!entry.is_object()) Refuse(place, "not an object");
    const SectorNumber s = Sector(universe, Member(entry, "sector", place), place + ".sector");
    if (seen[s]) Refuse(place, "a second note of sector " + std::to_string(s));
    seen[s] = true;
    const Json& text = Member(entry, "text", place);
    if (!text.is_string()) Refuse(place + ".text", "not a string");
    // Decoded before the length is checked, because the limit counts database bytes: U+00E9 takes
    // two bytes in UTF-8 and one in the database. Control pictures are not translated here, so
    // U+2400 is refused.
    if (!DecodeToBytes(text.get_ref<const std::string&>(), false, bytes)) {
      Refuse(place + ".text", "a character the database cannot hold (U+0000 to U+00FF only)");
    }
    const std::string fault = NoteTextFault(bytes);
    if (!fault.empty()) Refuse(place + ".text", fault);
    AddImportedNote(universe, s, bytes);
  }
}

// Returns how deeply the arrays and objects of text nest, brackets inside
// strings left out; malformed text is the parser's to refuse.
int NestingDepth(std::string_view text) {
  // The text {"a":["[["]} gives 2: the brace and the array count, the brackets in the string do
  // not.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// The library's message without its own prefix ("[json.exception...] ").
std::string ParseFailure(const nlohmann::json::exception& error) {
  std::string what = error.what();
  const std::size_t end = what.find("] ");
  if (what.starts_with("[") && end != std::string::npos) what.erase(0, end + 2);
  return what;
}

}  // namespace

std::string ImportJson(std::string_view text, int sectorCount, Universe& universe) {
  BeginImport(universe, sectorCount);
  try {
    if (NestingDepth(text) > MaxImportDepth) return "nested deeper than an export document";
    const Json document = Json::parse(text);
    if (!document.is_object()) return "not an export document (no JSON object)";
    if (const auto dock = document.find("star_dock"); dock != document.end() && !dock->is_null()) {
      universe.spaceDock = Sector(universe, *dock, "star_dock");
    }
    ReadSectors(document, universe);
    ReadPorts(document, universe);
    ReadNotes(document, universe);
  } catch (const Refusal& refusal) {
    return OneLine(refusal.reason);
  } catch (const nlohmann::json::exception& error) {
    // A malformed document, or a number too large for any (out_of_range).
    return OneLine(ParseFailure(error));
  }
  // Reached once every record is accepted; the note and port limits and the warp index need the
  // full set.
  return EndImport(universe);
}

}  // namespace halcyra
