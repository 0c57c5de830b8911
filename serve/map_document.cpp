/*
 * Builds one JSON text from a universe, an area of it and the places of its sectors.
 * WriteMapDocument writes the leading fields, then walks the sector numbers twice in rising order,
 * once for the sectors and once for the warps. Both walks choose sectors by Drawn, and all parts
 * append to the same JsonOutput, so each begin call must be matched by a JsonEnd before the next
 * part starts.
 */
#include "serve/map_document.h"

#include <memory>
#include <string_view>

#include "chart/writers/chart_json.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// The range test must come first: it guards the index into area.distance.
bool Drawn(const MapArea& area, int sector) {
  return IsSectorNumber(area, sector) && area.distance[sector] != NotDrawn;
}

void WriteSector(JsonOutput& json, const Universe& universe, const MapPositions& positions,
                 int sector) {
  const SectorRecord& record = universe.sectors[sector];
  int flags = record.flags;
  // Set on a local copy, so the sector that spaceDock names is marked whatever its record's flags
  // say, and the universe stays unchanged.
  if (universe.spaceDock == sector) flags |= FlagStarDock;
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sector");
  JsonNumber(json, sector);
  JsonKey(json, "x");
  const MapPoint point = positions.At(sector);
  JsonNumber(json, point.x);
  JsonKey(json, "y");
  JsonNumber(json, point.y);
  JsonKey(json, "explored");
  JsonBool(json, record.warpCount > 0);
  JsonKey(json, "port_class");
  JsonPortClass(json, record.portClass);
  JsonKey(json, "marks");
  JsonMarks(json, flags);
  JsonKey(json, "note");
  std::string_view note;
  if (NoteOf(universe, sector, note)) {
    JsonString(json, note);
  } else {
    JsonNull(json);
  }
  JsonEnd(json);
}

void WriteWarps(JsonOutput& json, const Universe& universe, const MapArea& area) {
  const auto out = std::make_unique<SectorList>();
  for (int sector = 1; sector <= universe.sectorCount; ++sector) {
    if (!Drawn(area, sector)) continue;
    WarpsOut(universe, sector, *out);
    for (int i = 0; i < out->count; ++i) {
      const int to = out->sectors[i];
      if (!Drawn(area, to) || to == sector) continue;
      const bool bothWays = HasWarp(universe, static_cast<SectorNumber>(to), sector);
      // If 5 and 9 warp to each other, 5 writes the entry and 9 skips it. A warp from 9 to 5 alone
      // is written at 9, with both_ways false.
      if (bothWays && to < sector) continue;  // written from the lower number
      JsonBeginObject(json, JsonLayout::Line);
      JsonKey(json, "from");
      JsonNumber(json, sector);
      JsonKey(json, "to");
      JsonNumber(json, to);
      JsonKey(json, "both_ways");
      JsonBool(json, bothWays);
      JsonEnd(json);
    }
  }
}

}  // namespace

std::string WriteMapDocument(const Universe& universe, const MapArea& area,
                             const MapPositions& positions, long long version) {
  JsonOutput json;
  // A guess at the size that saves regrowing; longer text still fits.
  json.text.reserve(static_cast<std::size_t>(area.count) * 200);
  JsonBeginObject(json);
  JsonKey(json, "version");
  JsonNumber(json, version);
  JsonKey(json, "centre");
  JsonSectorOrNull(json, area.centre);
  JsonKey(json, "depth");
  JsonNumber(json, area.depth);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (int sector = 1; sector <= universe.sectorCount; ++sector) {
    if (Drawn(area, sector) && positions.At(sector).placed) {
      WriteSector(json, universe, positions, sector);
    }
  }
  JsonEnd(json);
  JsonKey(json, "warps");
  JsonBeginArray(json);
  WriteWarps(json, universe, area);
  JsonEnd(json);
  JsonEnd(json);
  json.text += '\n';
  return json.text;
}

}  // namespace halcyra
