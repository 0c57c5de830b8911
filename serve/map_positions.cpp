#include "serve/map_positions.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "maps/map_findings.h"
#include "maps/map_graph.h"
#include "maps/map_render.h"

namespace halcyra {

namespace {

// Returns the next blank-separated word of line from pos on, quotes
// removed, and moves pos past it.
std::string_view NextWord(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  std::size_t end = pos;
  if (pos < line.size() && line[pos] == '"') {
    end = line.find('"', pos + 1);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view word = line.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    return word;
  }
  while (end < line.size() && line[end] != ' ') ++end;
  const std::string_view word = line.substr(pos, end - pos);
  pos = end;
  return word;
}

bool ReadInches(std::string_view word, int& points) {
  double inches = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), inches);
  if (error != std::errc() || end != word.data() + word.size()) return false;
  points = static_cast<int>(std::lround(inches * 72.0));
  return true;
}

}  // namespace

void ReadPlainPositions(std::string_view plain, MapPositions& positions) {
  positions.at.assign(LargestSectorCount + 1, MapPoint{});
  while (!plain.empty()) {
    const std::size_t newline = plain.find('\n');
    const std::string_view line = plain.substr(0, newline);
    plain = newline == std::string_view::npos ? std::string_view() : plain.substr(newline + 1);
    std::size_t pos = 0;
    if (NextWord(line, pos) != "node") continue;
    const std::string_view name = NextWord(line, pos);
    if (name.size() < 2 || name[0] != 's') continue;
    int sector = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), sector);
    if (error != std::errc() || end != name.data() + name.size() || sector < 1 ||
        sector > LargestSectorCount) {
      continue;
    }
    MapPoint point;
    if (!ReadInches(NextWord(line, pos), point.x) || !ReadInches(NextWord(line, pos), point.y)) {
      continue;
    }
    point.placed = true;
    positions.at[sector] = point;
  }
}

std::string AreaGraph(const Universe& universe, const MapArea& area) {
  const auto findings = std::make_unique<MapFindings>();
  return BuildMapGraph(universe, area, MapMarks{}, *findings, LayoutUse::PositionsOnly);
}

MapPositions LayOutGraph(std::string_view dot) {
  MapPositions positions;
  const RenderResult plain = RenderLaidOut(dot, "plain");
  if (!plain.ok) {
    positions.error = plain.error;
    return positions;
  }
  ReadPlainPositions(plain.bytes, positions);
  positions.ok = true;
  return positions;
}

}  // namespace halcyra
