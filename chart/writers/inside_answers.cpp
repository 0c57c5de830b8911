/*
 * Writes the outcome of a flood that starts at one controlled sector and gathers the sectors
 * inside a border. Each cell pairs a sector with the one its warp leads into, and both answers
 * keep the order of the cells as given. The border, a space lane that was met, unexplored border
 * sectors and the queue figure go along in both.
 */
#include "chart/writers/inside_answers.h"

#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

void WriteInsideJson(const InsideFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "inside");
  JsonNumber(json, figures.inside);
  JsonKey(json, "border");
  WriteSectorList(json, figures.border);
  JsonKey(json, "controlled");
  JsonNumber(json, static_cast<long long>(figures.cells.size()));
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const InsideCell& cell : figures.cells) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, cell.sector);
    JsonKey(json, "into");
    JsonNumber(json, cell.into);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "space_lane");
  JsonSectorOrNull(json, figures.spaceLane);
  // Repeats are kept: a sector with two warps into it from the flooded area stands twice, so the
  // length counts warps, not sectors.
  JsonKey(json, "unexplored_border");
  WriteSectorList(json, figures.unexplored);
  JsonKey(json, "queue_full");
  JsonNumber(json, figures.queueFull);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteInsideText(const InsideFigures& figures, std::ostream& out) {
  out << "Controlled sectors";
  bool any = false;
  for (const SectorNumber sector : figures.border) {
    // The flag picks the lead-in for the first sector and a comma for later ones: 12 and 40 give "
    // inside the border 12, 40".
    out << (any ? ", " : " inside the border ") << sector;
    any = true;
  }
  if (!any) out << " with no border";
  const auto count = static_cast<int>(figures.cells.size());
  out << ", flooded from " << figures.inside << ": " << count << '\n';
  out << "Each with the controlled sector its warp leads into, in the order taken in:\n";
  for (int k = 0; k < count; ++k) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%9d->%5d", figures.cells[k].sector, figures.cells[k].into);
    // Ends the row after every fifth cell and after the last. Seven cells break after the fifth
    // and seventh; ten break after the fifth and tenth, with no blank row.
    out << cell << ((k + 1) % 5 == 0 || k + 1 == count ? "\n" : "");
  }
  if (figures.spaceLane != 0) {
    out << "The flood stopped at sector " << figures.spaceLane
        << ": it lies on a major space lane and cannot be controlled.\n";
  }
  if (figures.unexplored.empty()) {
    out << "No unexplored sector lies on the border.\n";
  } else {
    out << "Unexplored sectors on the border, once for each warp into them:";
    WriteList(out, figures.unexplored);
    out << '\n';
  }
  WriteQueueFullNote(out, figures.queueFull);
}

}  // namespace halcyra
