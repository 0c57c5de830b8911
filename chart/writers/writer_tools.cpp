/*
 * Small helpers that turn single values and lists into JSON or text, keeping no state between
 * calls. Special values get their own form: NoCourse becomes null or a phrase, dock 0 becomes a
 * word, and a queue count of 0 or less writes nothing.
 */
#include "chart/writers/writer_tools.h"

#include "chart/figures/course_search.h"
#include "routes/sector_queue.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

const PortRecord* PortOrNull(const std::optional<PortRecord>& trading) {
  // The pointer leads into the caller's optional, so it is valid only while that optional lives
  // and keeps its value.
  return trading ? &*trading : nullptr;
}

void WriteLengthOrNull(JsonOutput& json, int length) {
  if (length == NoCourse) {
    JsonNull(json);
  } else {
    JsonNumber(json, length);
  }
}

void WriteSectorList(JsonOutput& json, const std::vector<SectorNumber>& sectors) {
  JsonSectors(json, sectors.data(), static_cast<int>(sectors.size()));
}

std::string AvoidedText(const std::vector<SectorNumber>& avoid) {
  std::string text;
  for (const SectorNumber sector : avoid) {
    text += text.empty() ? " avoiding " : ", ";
    text += std::to_string(sector);
  }
  return text;
}

std::string LengthText(int length) {
  if (length == NoCourse) return "no known course";
  return std::to_string(length) + (length == 1 ? " warp" : " warps");
}

void WriteList(std::ostream& out, const std::vector<SectorNumber>& list) {
  for (const SectorNumber sector : list) out << ' ' << sector;
}

void WriteQueueFullNote(std::ostream& out, long long notes) {
  if (notes <= 0) return;
  out << "The search queue of " << QueueCapacity << " sectors was full " << notes
      << (notes == 1 ? " time" : " times")
      << ": the sectors it refused count as unreached, as in the menu of halcyra.\n";
}

std::string DockText(SectorNumber dock) {
  return dock == 0 ? std::string("unknown") : std::to_string(dock);
}

// A note's bytes for a terminal: control characters written as \xNN.
std::string Printable(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string printable;
  for (const char c : text) {
    // Where char is signed, bytes from 128 up would be negative and count as below 32; as unsigned
    // values they pass unchanged, so UTF-8 text stays readable.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127 || c == '\\') {
      // Byte 27 splits into 1 and 11 and becomes \x1b; doubling the backslash keeps a note that
      // spells out \x1b distinct from it.
      printable += c == '\\' ? "\\\\" : std::string("\\x") + Hex[code >> 4] + Hex[code & 15];
    } else {
      printable += c;
    }
  }
  return '"' + printable + '"';
}

std::string_view NoteOfSector(const Universe& universe, int sector) {
  std::string_view text;
  NoteOf(universe, sector, text);
  return text;
}

}  // namespace halcyra
