/*
 * Writes what is known of each asked sector, as a JSON array of objects or as blocks of text. The
 * JSON form writes the same keys for every sector and null for a missing note or bubble, while the
 * text form leaves lines out and stops early once nothing more can be said. In both, sector number
 * 0 stands for "none", for the bubble's gate as for the Star Dock.
 */
#include "chart/writers/sector_answers.h"

#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

void WriteFactsJson(JsonOutput& json, const SectorFacts& facts) {
  JsonBeginObject(json);
  JsonKey(json, "sector");
  JsonNumber(json, facts.sector);
  JsonKey(json, "seen");
  JsonBool(json, facts.seen);
  JsonKey(json, "explored");
  JsonBool(json, facts.explored);
  JsonKey(json, "description");
  JsonString(json, facts.description);
  JsonKey(json, "port_class");
  JsonPortClass(json, facts.portClass);
  JsonKey(json, "trading");
  JsonTrading(json, PortOrNull(facts.trading));
  JsonKey(json, "marks");
  JsonMarks(json, facts.flags);
  JsonKey(json, "note");
  // Null keeps a sector without a note apart from one whose note is an empty string.
  if (facts.note) {
    JsonString(json, *facts.note);
  } else {
    JsonNull(json);
  }
  JsonKey(json, "warps_out");
  WriteSectorList(json, facts.warpsOut);
  JsonKey(json, "warps_in");
  WriteSectorList(json, facts.warpsIn);
  JsonKey(json, "to_star_dock");
  WriteLengthOrNull(json, facts.toStarDock);
  JsonKey(json, "from_star_dock");
  WriteLengthOrNull(json, facts.fromStarDock);
  JsonKey(json, "bubble");
  if (facts.bubbleGate == 0) {
    JsonNull(json);
  } else {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "gate");
    JsonNumber(json, facts.bubbleGate);
    JsonKey(json, "kind");
    JsonString(json, facts.bubbleKind);
    JsonEnd(json);
  }
  JsonEnd(json);
}

void WriteFactsText(std::ostream& out, const SectorFacts& facts, bool dockKnown) {
  out << facts.description << '\n';
  // The facts below would be empty claims for a sector never seen, so its block ends after two
  // lines.
  if (!facts.seen) {
    out << "  never seen: nothing is known of this sector\n";
    return;
  }
  out << "  warps out:";
  if (!facts.explored) {
    out << " unknown (unexplored)";
  } else if (facts.warpsOut.empty()) {
    // Explored, but the reader refused every warp its line lists.
    out << " none known";
  }
  WriteList(out, facts.warpsOut);
  // The extra space after the colon pads this label to the width of "warps out:", so both lists
  // start in the same column.
  out << "\n  warps in: ";
  if (facts.warpsIn.empty()) out << " none known";
  WriteList(out, facts.warpsIn);
  out << '\n';
  if (facts.bubbleGate != 0)
    out << "  in a bubble behind gate " << facts.bubbleGate << " (" << facts.bubbleKind << ")\n";
  // Without a known dock there is nothing to measure to, so one line replaces both distances.
  if (!dockKnown) {
    out << "  Star Dock: not known\n";
    return;
  }
  out << "  to the Star Dock: " << LengthText(facts.toStarDock)
      << "; from the Star Dock: " << LengthText(facts.fromStarDock) << '\n';
}

}  // namespace

void WriteSectorJson(const SectorFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "star_dock");
  JsonSectorOrNull(json, figures.starDock);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const SectorFacts& facts : figures.sectors) WriteFactsJson(json, facts);
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteSectorText(const SectorFigures& figures, std::ostream& out) {
  for (std::size_t i = 0; i < figures.sectors.size(); ++i) {
    // The blank line stands between blocks only, so one sector alone gives no empty line before or
    // after it.
    if (i > 0) out << '\n';
    WriteFactsText(out, figures.sectors[i], figures.starDock != 0);
  }
}

}  // namespace halcyra
