/*
 * Carries a universe to JSON and from JSON back to database text. ExportUniverse walks the records
 * and leaves each value to a small helper. DatabaseTextOfExport writes the dock, notes, ports and
 * sectors in the order the format needs, putting a count before the notes and the ports. Of a
 * sector it reads just the number, warps, port_class_code and flags; the explored, port_class and
 * marks members are for readers of the JSON, so changing them does not change the text.
 */
#include "chart/universe_export.h"

#include <cstdio>

#include "chart/port_trade.h"
#include "chart/sector_knowledge.h"

namespace halcyra {

namespace {

constexpr const char* LineEnd = "\r\n";

Json GoodsJson(const std::int16_t* values) {
  Json goods = Json::object();
  for (int good = 0; good < GoodsCount; ++good) {
    goods[std::string(1, GoodLetters[good])] = values[good];
  }
  return goods;
}

Json PercentsJson(const std::uint8_t* values) {
  Json goods = Json::object();
  for (int good = 0; good < GoodsCount; ++good) {
    goods[std::string(1, GoodLetters[good])] = values[good];
  }
  return goods;
}

Json SectorJson(const Universe& universe, int sector) {
  const SectorRecord& record = universe.sectors[sector];
  Json warps = Json::array();
  // Warp slots count from 1, so slot 0 is left out.
  for (int j = 1; j <= record.warpCount; ++j) warps.push_back(record.warps[j]);
  return {{"sector", sector},
          {"explored", record.warpCount != 0},
          {"warps", std::move(warps)},
          {"port_class", PortClassJson(record.portClass)},
          {"port_class_code", record.portClass},
          {"flags", record.flags},
          {"marks", MarksJson(record.flags)}};
}

// The record of sector 0 is zeroed storage until a database line names it.
bool SectorZeroWritten(const Universe& universe) {
  const SectorRecord& record = universe.sectors[0];
  // A sector 0 with all three fields zero looks like one that was never written, so leaving it out
  // of the export loses nothing.
  return record.warpCount != 0 || record.portClass != 0 || record.flags != 0;
}

void AppendNumbers(std::string& text, const Json& goods) {
  for (int good = 0; good < GoodsCount; ++good) {
    text += ' ';
    // Looking goods up by letter keeps the columns in GoodLetters order, whatever the order of the
    // members in the document. A missing letter makes at() throw.
    text += std::to_string(goods.at(std::string(1, GoodLetters[good])).get<int>());
  }
}

}  // namespace

Json ExportUniverse(const Universe& universe) {
  Json sectors = Json::array();
  if (SectorZeroWritten(universe)) sectors.push_back(SectorJson(universe, 0));
  for (int s = 1; s <= MaxSector; ++s) {
    if (IsSectorSeen(universe, s)) sectors.push_back(SectorJson(universe, s));
  }
  Json ports = Json::array();
  for (int p = 1; p <= universe.portCount; ++p) {
    const PortRecord& port = universe.ports[p];
    ports.push_back({{"sector", port.sector},
                     {"amounts", GoodsJson(port.amounts)},
                     {"percents", PercentsJson(port.percents)},
                     {"second_amounts", GoodsJson(port.secondAmounts)}});
  }
  Json notes = Json::array();
  for (int n = 1; n <= universe.noteCount; ++n) {
    const NoteRecord& note = universe.notes[n];
    // The text is bounded by note.length and needs no terminator.
    notes.push_back(
        {{"sector", note.sector}, {"text", JsonText(std::string_view(note.text, note.length))}});
  }
  return {{"star_dock", SectorOrNull(universe.spaceDock)},
          {"sectors", std::move(sectors)},
          {"ports", std::move(ports)},
          {"notes", std::move(notes)}};
}

std::string DatabaseTextOfExport(const Json& document) {
  std::string text = "::Corvantis Data file::";
  text += LineEnd;
  const Json& dock = document.at("star_dock");
  // A null dock goes back to the 0 that stands for none.
  text += "Space Dock: " + std::to_string(dock.is_null() ? 0 : dock.get<int>()) + LineEnd;

  const Json& notes = document.at("notes");
  text += std::to_string(notes.size()) + LineEnd;
  for (const Json& note : notes) {
    // Columns 1-5 hold the sector, column 6 a blank, the text follows.
    char sector[16];
    // Sector 7 gives four blanks, the 7 and a blank. The widest int takes 11 characters, so 16
    // bytes hold it with the blank and the terminator.
    std::snprintf(sector, sizeof sector, "%5d ", note.at("sector").get<int>());
    std::string noteText;
    TextFromJson(note.at("text").get<std::string>(), noteText);
    text += sector + noteText + LineEnd;
  }

  const Json& ports = document.at("ports");
  text += std::to_string(ports.size()) + LineEnd;
  for (const Json& port : ports) {
    // Each port gets its full row of figures, even if it was read from a shorter line: "7 1 2 3
    // 100 0 50" comes back as "7 1 2 3 100 0 50 1 2 3".
    text += std::to_string(port.at("sector").get<int>());
    AppendNumbers(text, port.at("amounts"));
    AppendNumbers(text, port.at("percents"));
    AppendNumbers(text, port.at("second_amounts"));
    text += LineEnd;
  }

  text += "Sector data starts here...";
  text += LineEnd;
  for (const Json& sector : document.at("sectors")) {
    const Json& warps = sector.at("warps");
    // The warp count goes before the warps, so a reader knows where they end: sector 7 with warps
    // 8 and 900, code 4 and flags -32767 becomes "7 2 8 900 4 -32767".
    text += std::to_string(sector.at("sector").get<int>()) + ' ' + std::to_string(warps.size());
    for (const Json& warp : warps) text += ' ' + std::to_string(warp.get<int>());
    text += ' ' + std::to_string(sector.at("port_class_code").get<int>());
    text += ' ' + std::to_string(sector.at("flags").get<int>());
    text += LineEnd;
  }
  return text;
}

}  // namespace halcyra
