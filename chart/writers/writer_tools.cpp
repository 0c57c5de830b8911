#include "chart/writers/writer_tools.h"

#include "chart/figures/course_search.h"
#include "routes/sector_queue.h"

namespace halcyra {

const PortRecord* PortOrNull(const std::optional<PortRecord>& trading) {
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

}  // namespace halcyra
