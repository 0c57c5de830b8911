/*
 * Turns an area into a graph description, has it laid out and reads the sectors' places back.
 * LayoutGraph names each drawn sector "s" and its number, and each sector just beyond the area "x"
 * and its number; LayOutGraph renders such a text in the plain format, from which
 * ReadPlainPositions takes the "s" nodes alone. The two must therefore agree on the names.
 * PlaceAll keeps the places sorted by sector, as the search in At needs.
 */
#include "serve/map_positions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "maps/map_layout.h"
#include "maps/map_render.h"

namespace halcyra {

namespace {

// Returns the next blank-separated word of line from pos on, quotes
// removed, and moves pos past it.
std::string_view NextWord(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  std::size_t end = pos;
  // A quoted word may hold blanks; it ends at the next quote.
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
  // The whole word must be a number: "1.5in" is refused, and so is the empty word that a line too
  // short yields. points is then left as it was.
  if (error != std::errc() || end != word.data() + word.size()) return false;
  // At 72 points to the inch, 1.3 inches are 93.6 points, rounded to 94.
  points = static_cast<int>(std::lround(inches * 72.0));
  return true;
}

}  // namespace

MapPoint MapPositions::At(int sector) const {
  // A binary search, right only while placed is sorted by sector with one entry for each.
  const auto found =
      std::lower_bound(placed.begin(), placed.end(), sector,
                       [](const PlacedSector& place, int number) { return place.sector < number; });
  if (found == placed.end() || found->sector != sector) return {};
  return {found->x, found->y, true};
}

void MapPositions::PlaceAll(std::vector<PlacedSector> sectors) {
  // Stable, so that of the places of one sector the last comes last.
  std::stable_sort(
      sectors.begin(), sectors.end(),
      [](const PlacedSector& a, const PlacedSector& b) { return a.sector < b.sector; });
  placed.clear();
  for (const PlacedSector& place : sectors) {
    // Equal sectors are neighbours after the sort, so comparing with the last entry kept is
    // enough. Given sector 7 at (1, 1) and then at (2, 2), only (2, 2) stays.
    if (!placed.empty() && placed.back().sector == place.sector) {
      placed.back() = place;
    } else {
      placed.push_back(place);
    }
  }
  // Bytes counts capacity, not size, so spare room left here would be counted too.
  placed.shrink_to_fit();
}

std::size_t MapPositions::Bytes() const {
  return sizeof(MapPositions) + placed.capacity() * sizeof(PlacedSector) + error.capacity();
}

void ReadPlainPositions(std::string_view plain, MapPositions& positions) {
  std::vector<PlacedSector> read;
  while (!plain.empty()) {
    const std::size_t newline = plain.find('\n');
    const std::string_view line = plain.substr(0, newline);
    // A last line without a newline is still read: it is the whole rest, and plain becomes empty,
    // which ends the loop.
    plain = newline == std::string_view::npos ? std::string_view() : plain.substr(newline + 1);
    std::size_t pos = 0;
    if (NextWord(line, pos) != "node") continue;
    const std::string_view name = NextWord(line, pos);
    // Passes over the "x" nodes, which take up room in the layout but get no place. "node s12 1.5
    // 2" puts sector 12 at (108, 144).
    if (name.size() < 2 || name[0] != 's') continue;
    int sector = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), sector);
    if (error != std::errc() || end != name.data() + name.size() || sector < 1 ||
        sector > LargestSectorCount) {
      continue;
    }
    PlacedSector place{sector, 0, 0};
    // x must be read before y, as each NextWord moves pos on; || keeps that order.
    if (!ReadInches(NextWord(line, pos), place.x) || !ReadInches(NextWord(line, pos), place.y)) {
      continue;
    }
    read.push_back(place);
  }
  positions.PlaceAll(std::move(read));
}

std::string LayoutGraph(const Universe& universe, const MapArea& area) {
  const auto drawn = [&area](int sector) {
    return IsSectorNumber(area, sector) && area.distance[sector] != NotDrawn;
  };
  const auto warpsTo = [&universe](int from, int to) {
    const SectorRecord& sector = universe.sectors[from];
    // Warps are counted from 1 here, up to and including warpCount.
    for (int j = 1; j <= sector.warpCount; ++j) {
      if (sector.warps[j] == to) return true;
    }
    return false;
  };
  std::string nodes;
  std::string edges;
  int nodeCount = 0;
  // Around a sector: the sectors beyond that a drawn one warps to or from.
  std::vector<bool> beyond(area.centre != 0 ? area.distance.size() : 0, false);
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!drawn(s)) continue;
    ++nodeCount;
    nodes += "  s" + std::to_string(s) + ";\n";
    const SectorRecord& sector = universe.sectors[s];
    std::vector<int> stubs;
    const auto stub = [&](int other) {
      // With centre 0 beyond is empty, so this return also keeps the loop over stubs from indexing
      // it.
      if (area.centre == 0 || !IsSectorNumber(area, other) || drawn(other)) return;
      // A sector joined to s in both directions is met twice, by its warp out and its warp in, but
      // gets one edge.
      if (std::find(stubs.begin(), stubs.end(), other) == stubs.end()) stubs.push_back(other);
    };
    for (int j = 1; j <= sector.warpCount; ++j) {
      const int to = sector.warps[j];
      if (drawn(to)) {
        // One edge for each pair: from the lower number when both ways.
        if (to != s && (to > s || !warpsTo(to, s))) {
          edges += "  s" + std::to_string(s) + " -> s" + std::to_string(to) + ";\n";
        }
      } else {
        stub(to);
      }
    }
    const IncomingWarps& incoming = universe.incoming;
    // The warps into s are the stretch of from between start[s] and start[s + 1], so start needs
    // an entry past the last sector.
    for (int k = incoming.start[s]; k < incoming.start[s + 1]; ++k) stub(incoming.from[k]);
    for (const int b : stubs) {
      beyond[b] = true;
      edges += "  s" + std::to_string(s) + " -> x" + std::to_string(b) + " [len=\"0.4\"];\n";
    }
  }
  // These nodes are written after the walk, once each, though several drawn sectors may share one.
  // They count towards nodeCount as well.
  for (std::size_t b = 0; b < beyond.size(); ++b) {
    if (!beyond[b]) continue;
    ++nodeCount;
    nodes += "  x" + std::to_string(b) + " [width=\"0.25\", height=\"0.18\"];\n";
  }
  // The choice needs the final node count, which is why nodes and edges are gathered apart and the
  // graph's opening is put before them only now.
  const MapLayout layout = ChooseMapLayout(nodeCount, LayoutUse::PositionsOnly);
  // A sector's box as the map draws its number and one line beneath.
  return "digraph layout {\n  graph [layout=\"" + layout.engine + "\"; " + layout.attributes +
         "];\n  node [shape=\"box\", fixedsize=\"true\", label=\"\", width=\"0.55\", "
         "height=\"0.4\"];\n" +
         nodes + edges + "}\n";
}

MapPositions LayOutGraph(std::string_view dot) {
  MapPositions positions;
  const RenderResult plain = RenderLaidOut(dot, "plain");
  // A failed rendering hands back its error and no places.
  if (!plain.ok) {
    positions.error = plain.error;
    return positions;
  }
  ReadPlainPositions(plain.bytes, positions);
  positions.ok = true;
  return positions;
}

}  // namespace halcyra
