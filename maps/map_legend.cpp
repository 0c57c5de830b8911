/*
 * Builds the legend as one outer table with a one-cell row per entry, put together from strings of
 * Graphviz markup. The title, the shapes and the line keys appear on every map; the other rows
 * depend on the marks chosen, and the port colours give way to the traffic shades when traffic is
 * marked. MapMessage works without the legend and returns plain text, which MapLegend sets in a
 * row of its own below the title when there is any.
 */
#include "maps/map_legend.h"

#include <string_view>

#include "maps/map_style.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// The text goes in as markup, unescaped, so that a caller can pass coloured text; plain text with
// a "<" or "&" must be escaped first. A background brings a border of its own, as the table around
// the cell draws none.
std::string Cell(std::string_view text, std::string_view background = "") {
  std::string html = "<TD";
  if (!background.empty()) html += " BGCOLOR=\"" + std::string(background) + "\" BORDER=\"1\"";
  return html + ">" + std::string(text) + "</TD>";
}

std::string Coloured(std::string_view text, std::string_view colour) {
  return "<FONT COLOR=\"" + std::string(colour) + "\">" + std::string(text) + "</FONT>";
}

// One row of the legend; a row of cells is a table of its own, so that the
// rows do not share their column widths.
std::string Row(std::string_view html) {
  return "<TR><TD>" + std::string(html) + "</TD></TR>";
}

std::string CellRow(std::string_view cells) {
  return Row("<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"2\" CELLPADDING=\"2\"><TR>" +
             std::string(cells) + "</TR></TABLE>");
}

// The space between two entries of one row.
const std::string Gap = "&#160; &#160; &#160;";

// A sector counts as explored when it has at least one warp out, so an unexplored sector reached
// by a known warp adds to the sectors drawn but not to the explored ones.
std::string Title(const Universe& universe, const MapArea& area) {
  int explored = 0;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    explored += area.distance[s] != NotDrawn && universe.sectors[s].warpCount != 0;
  }
  std::string title;
  if (area.centre == 0) {
    // A shortest path enters no sector twice and so has fewer warps than there are sectors: a
    // depth of MaxSector or more sets no limit, and the title names none.
    title = "The explored universe";
  } else if (area.depth >= MaxSector) {
    title = "Sectors joined by warps to sector " + std::to_string(area.centre);
  } else {
    title = "Sectors within " + std::to_string(area.depth) +
            (area.depth == 1 ? " warp" : " warps") + " of sector " + std::to_string(area.centre);
  }
  return "<B>" + title + "</B>: " + std::to_string(area.count) +
         (area.count == 1 ? " sector, " : " sectors, ") + std::to_string(explored) + " explored";
}

std::string PortRow() {
  std::string cells = Cell("ports:");
  // The class code indexes both the names and the colours, so the two must keep the same order.
  for (int code = 0; code < PortClassCount; ++code) {
    cells += Cell(PortClassName(code), PortClassColours[code]);
  }
  return CellRow(cells);
}

std::string TrafficRow(const MapFindings& findings) {
  // Without a positive threshold for the first shade there is no scale to show. Findings left at
  // zero end here too.
  if (findings.shadeFrom[1] <= 0) return Row("no sector has any traffic");
  std::string cells = Cell("traffic total from:");
  for (int shade = 1; shade <= TrafficShades; ++shade) {
    // The cast drops a fraction: a threshold of 12.7 reads "12".
    std::string text = std::to_string(static_cast<long long>(findings.shadeFrom[shade]));
    // White text keeps the number readable on the darker fills.
    if (shade >= FirstDarkShade) text = Coloured(text, "#ffffff");
    cells += Cell(text, TrafficColours[shade]);
  }
  return CellRow(cells);
}

}  // namespace

std::string MapMessage(const Universe& universe, const MapArea& area) {
  // Centre 0 stands for the whole universe and must be dealt with before the centre is used as a
  // sector number below.
  if (area.centre == 0) {
    return area.count == 0 ? "This database holds no explored sector: there is nothing to draw."
                           : "";
  }
  if (universe.sectors[area.centre].warpCount != 0) return "";
  const std::string centre = std::to_string(area.centre);
  // The count includes the centre. As an unexplored centre has no warps out, a second sector can
  // only have come in through a warp towards it.
  if (area.count > 1) {
    return "Sector " + centre + " is unexplored: the map shows the known warps that lead to it.";
  }
  // The warps into a sector fill the range from its own start to the start of the next sector, so
  // equal ends mean none. With only the centre drawn, as at depth 0, a range that is not empty
  // means that the sectors warping in were left out.
  if (universe.incoming.start[area.centre] != universe.incoming.start[area.centre + 1]) {
    return "Sector " + centre +
           " is unexplored; the sectors that warp to it lie beyond the depth drawn.";
  }
  return "Sector " + centre + " is unexplored, and no known warp leads to it.";
}

std::string MapLegend(const Universe& universe, const MapArea& area, const MapMarks& marks,
                      const MapFindings& findings) {
  std::string html = "<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"2\">";
  html += Row("<FONT POINT-SIZE=\"16\">" + Title(universe, area) + "</FONT>");
  const std::string message = MapMessage(universe, area);
  if (!message.empty()) {
    html += Row("<FONT POINT-SIZE=\"16\" COLOR=\"#c00000\">" + message + "</FONT>");
  }
  html += Row("double octagon: Star Dock" + Gap + "house: sector 1" + Gap + "dashed: unexplored" +
              Gap + Coloured("blue border and line: major space lane", SpaceLaneColour));
  std::string keys = "arrow: one-way warp" + Gap + "line with two heads: warps both ways" + Gap +
                     Coloured("F", FightersColour) + ": fighters" + Gap + "N: note";
  // The whole universe has no centre to ring.
  if (area.centre != 0) {
    keys += Gap + "double ring: centre" + Gap +
            Coloured("grey number: a sector beyond the map", FadedColour);
  }
  html += Row(keys);
  // Traffic shades take over the fill of the sectors, so the port colours would explain nothing
  // then.
  if (!marks.traffic) html += PortRow();
  if (marks.deadEnds) {
    // A text after a font change loses its leading blanks: the gap goes
    // inside the coloured text.
    html += Row(Coloured("orange: dead ends and their tunnels" + Gap, TunnelColour) +
                "end N: the tunnel from this dead end is N sectors long" + Gap +
                "back door: more or fewer warps lead in than out");
  }
  if (marks.bottlenecks) {
    html += Row(Coloured("purple: a bottle opens out here" + Gap, BottleColour) +
                "bottle N: every way out of a dead end passes here, N warps from it (at the "
                "dead end itself when its warp is one way)" +
                Gap + "K bottles N-M: K bottles end here, N to M warps long");
  }
  if (marks.bubbles) {
    html += Row(Coloured("green ring: the gate of a bubble" + Gap, GateColour) +
                "green fill: its sectors, which links join to the rest through the gate only");
  }
  if (marks.traffic) {
    std::string shaded =
        "shaded: the busiest tenth of the explored sectors by traffic total (port-heavy "
        "weights)";
    // More sectors than the tenth are shaded only when several tie at the cut: of eleven sectors
    // the tenth is 2, and a tie for second place shades 3.
    if (findings.shadedCount > findings.tenth) shaded += ", ties at the cut shaded too";
    html += Row(shaded + "; the port classes are written in the sectors");
    html += TrafficRow(findings);
  }
  return html + "</TABLE>";
}

}  // namespace halcyra
