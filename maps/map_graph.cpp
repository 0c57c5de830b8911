/*
 * Writes a map as DOT text for Graphviz. BuildMapGraph first collects the body, which is the drawn
 * sectors, the warps between them, the warps that are gone and, around a centre, stubs for
 * neighbours beyond the area; the node count from that pass then chooses the layout in the header.
 * The attribute helpers each append to one string and leave a trailing comma that EndAttributes
 * removes. Edges and nodes meet through the id functions, so both sides must build their names
 * there.
 */
#include "maps/map_graph.h"

#include <utility>
#include <vector>

#include "maps/map_legend.h"
#include "maps/map_style.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// The range test comes first because distance is indexed by sector.
bool IsDrawn(const MapArea& area, int sector) {
  return IsSectorNumber(area, sector) && area.distance[sector] != NotDrawn;
}

// Either source is enough: the dock number kept for the whole universe or the flag on the sector
// itself.
bool IsStarDock(const Universe& universe, int sector) {
  return sector == universe.spaceDock || (universe.sectors[sector].flags & FlagStarDock) != 0;
}

bool OnSpaceLane(const Universe& universe, int sector) {
  return (universe.sectors[sector].flags & FlagSpaceLane) != 0;
}

bool HasPort(const SectorRecord& sector) {
  return IsPortClass(sector.portClass);
}

// Appends name="value" and a separating comma. Backslashes come in pairs
// (EscapeMarkup doubles those of note texts), so none escapes the closing
// quote.
void AddAttribute(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += "=\"";
  for (const char c : value) {
    if (c == '"') out += '\\';
    out += c;
  }
  out += "\", ";
}

// Appends tooltip="text" and a separating comma. Graphviz reads a tooltip's
// backslashes twice (once for escapes such as \N, once more as it writes
// the SVG), so each pair that EscapeMarkup made is doubled again.
void AddTooltip(std::string& out, std::string_view text) {
  std::string value;
  // One backslash in a note is two after EscapeMarkup and four here.
  for (const char c : text) {
    value += c;
    if (c == '\\') value += c;
  }
  AddAttribute(out, "tooltip", value);
}

// Appends name=<html> and a separating comma.
void AddHtmlAttribute(std::string& out, std::string_view name, std::string_view html) {
  // Nothing is escaped between the angle brackets, so free text must have gone through
  // EscapeMarkup before it becomes part of html.
  out += name;
  out += "=<";
  out += html;
  out += ">, ";
}

// Drops the comma and space the last attribute left, so callers can add attributes conditionally
// without knowing which one comes last.
void EndAttributes(std::string& out) {
  if (out.size() >= 2 && out.compare(out.size() - 2, 2, ", ") == 0) out.resize(out.size() - 2);
  out += "];\n";
}

// text is placed as markup, so the caller escapes it. Without a colour the font colour of the node
// holds.
std::string Font(std::string_view text, int size, std::string_view colour = "") {
  std::string html = "<FONT POINT-SIZE=\"" + std::to_string(size) + "\"";
  if (!colour.empty()) html += " COLOR=\"" + std::string(colour) + "\"";
  return html + ">" + std::string(text) + "</FONT>";
}

// "bottle 3" for one bottle ending at s; "2 bottles 3" for several of one
// length; "3 bottles 2-5" for several from the shortest to the longest.
std::string BottleWords(const MapFindings& findings, int s) {
  const int count = findings.bottleCount[s];
  const std::string longest = std::to_string(findings.bottleLongest[s]);
  // One bottle is its own shortest and longest, so either length would do. Callers make sure the
  // count is above 0.
  if (count == 1) return "bottle " + longest;
  std::string words = std::to_string(count) + " bottles ";
  if (findings.bottleShortest[s] != findings.bottleLongest[s]) {
    words += std::to_string(findings.bottleShortest[s]) + "-";
  }
  return words + longest;
}

// The small words under a sector's number that name its marks.
std::string MarkWords(const Universe& universe, int s, const MapMarks& marks,
                      const MapFindings& findings) {
  std::string words;
  const auto add = [&](const std::string& word) {
    if (!words.empty()) words += ' ';
    words += word;
  };
  const SectorRecord& sector = universe.sectors[s];
  if (sector.flags & FlagFighters) add(Font("F", 11, FightersColour));
  // The flag and a stored note can each occur without the other; either gives a single N.
  if ((sector.flags & FlagNote) || FindNote(universe, s) != 0) add("N");
  if (marks.deadEnds) {
    if (findings.tunnelLength[s] > 0) add("end " + std::to_string(findings.tunnelLength[s]));
    if (findings.backDoor[s]) add("back door");
  }
  if (marks.bottlenecks && findings.bottleCount[s] > 0) add(BottleWords(findings, s));
  return words;
}

// Builds the HTML-like label line by line: the number, then Star Dock, the port class, the mark
// words and the note where they apply. A line is added only when it has content, so a plain sector
// shows just its number.
std::string SectorLabel(const Universe& universe, const MapArea& area, int s, const MapMarks& marks,
                        const MapFindings& findings) {
  const SectorRecord& sector = universe.sectors[s];
  std::string html = "<B>" + std::to_string(s) + "</B>";
  if (IsStarDock(universe, s)) html += "<BR/>" + Font("Star Dock", 10);
  if (HasPort(sector)) html += "<BR/>" + Font(std::string(PortClassName(sector.portClass)), 10);
  const std::string words = MarkWords(universe, s, marks, findings);
  if (!words.empty()) html += "<BR/>" + Font(words, 9);
  // Note texts fit a map around a sector; on the whole map they would crowd
  // it, and stay in the tooltip.
  const int note = FindNote(universe, s);
  if (area.centre != 0 && note != 0) {
    const NoteRecord& record = universe.notes[note];
    // The text lands inside markup, where a bare < or & would break the label, so it is escaped
    // before Font wraps it.
    html +=
        "<BR/><I>" + Font(EscapeMarkup(std::string_view(record.text, record.length)), 9) + "</I>";
  }
  return html;
}

// Unlike the label, the tooltip gives the note text on every map, and the traffic total of every
// drawn sector when traffic is marked, shaded or not. The result still needs AddTooltip, which
// doubles the backslashes again.
std::string SectorTooltip(const Universe& universe, int s, const MapMarks& marks,
                          const MapFindings& findings) {
  const SectorRecord& sector = universe.sectors[s];
  std::string text = "Sector " + std::to_string(s);
  if (sector.warpCount == 0) text += ", unexplored";
  if (IsStarDock(universe, s)) text += ", Star Dock";
  if (HasPort(sector)) text += ", port " + std::string(PortClassName(sector.portClass));
  if (OnSpaceLane(universe, s)) text += ", major space lane";
  if (sector.flags & FlagFighters) text += ", fighters";
  if (marks.traffic) {
    // The cast cuts off the fraction, as to_string of a double would print six decimals.
    text += ", traffic " + std::to_string(static_cast<long long>(findings.traffic[s]));
  }
  const int note = FindNote(universe, s);
  if (note != 0) {
    const NoteRecord& record = universe.notes[note];
    text += ": " + EscapeMarkup(std::string_view(record.text, record.length));
  }
  return text;
}

// Writes one node. Shape tells the kind of sector, fill tells port, traffic or bubble, and border
// tells the strongest mark, so several findings can show on one sector at once.
void AddSector(std::string& out, const Universe& universe, const MapArea& area, int s,
               const MapMarks& marks, const MapFindings& findings, const MapChanges* changes) {
  const SectorRecord& sector = universe.sectors[s];
  const bool explored = sector.warpCount != 0;
  out += "  " + SectorId(s) + " [";
  // The id stays the first attribute: the tests find a node or edge line by the bracket directly
  // before it.
  AddAttribute(out, "id", SectorId(s));

  // Star Dock is asked first, so sector 1 is a house only when it is not the dock.
  const char* shape = "box";
  if (IsStarDock(universe, s)) {
    shape = "doubleoctagon";
  } else if (s == 1) {
    shape = "house";
  }
  AddAttribute(out, "shape", shape);

  // portClass indexes the colour table only once HasPort has accepted it.
  std::string_view fill = HasPort(sector) ? PortClassColours[sector.portClass] : NoPortColour;
  std::string_view fontColour = explored ? InkColour : FadedColour;
  // Traffic replaces the port colours on all sectors, also those with shade 0, and takes
  // precedence over the bubble fill. bubble has no entries unless bubbles are marked, so that flag
  // is tested before the table is read.
  if (marks.traffic) {
    const int shade = findings.trafficShade[s];
    fill = TrafficColours[shade];
    if (shade >= FirstDarkShade) fontColour = "#ffffff";
  } else if (marks.bubbles && findings.bubble[s] == BubbleSector) {
    fill = BubbleColour;
  }
  AddAttribute(out, "style", explored ? "rounded,filled" : "rounded,filled,dashed");
  AddAttribute(out, "fillcolor", fill);
  AddAttribute(out, "fontcolor", fontColour);

  // The border tells one mark; the strongest one wins.
  std::string_view border = explored ? InkColour : FadedColour;
  double width = 1;
  // From here each match overwrites colour and width together, so later tests win: lane, tunnel,
  // bottle, gate, newly explored. Moving one changes which mark shows.
  if (OnSpaceLane(universe, s)) border = SpaceLaneColour, width = 2.5;
  if (marks.deadEnds && (findings.tunnelLength[s] > 0 || findings.inTunnel[s])) {
    border = TunnelColour, width = 3;
  }
  if (marks.bottlenecks && findings.bottleCount[s] > 0) border = BottleColour, width = 3.5;
  const bool gate = marks.bubbles && findings.bubble[s] == BubbleGate;
  if (gate) border = GateColour, width = 3;
  const bool isNew = changes != nullptr && changes->before != nullptr && changes->newlyExplored[s];
  if (isNew) border = ChangeColour, width = 3;
  // The second outline takes extra width: a gate goes from 3 to 4.5, an otherwise plain explored
  // centre from 1 to 2.5. On a whole map centre is 0 and matches no sector.
  if (s == area.centre || gate || isNew) {
    width += 1.5;
    AddAttribute(out, "peripheries", "2");
  }
  AddAttribute(out, "color", border);
  AddAttribute(out, "penwidth", std::to_string(width));
  AddHtmlAttribute(out, "label", SectorLabel(universe, area, s, marks, findings));
  AddTooltip(out, SectorTooltip(universe, s, marks, findings));
  EndAttributes(out);
}

// Looks through all slots rather than stopping at the first match on the number, since a sector
// may list one target twice and the walk marks only one of those slots.
bool IsTunnelStep(const Universe& universe, const MapFindings& findings, int from, int to) {
  const SectorRecord& sector = universe.sectors[from];
  for (int j = 1; j <= sector.warpCount; ++j) {
    if (sector.warps[j] == to && findings.tunnelWarp[from][j]) return true;
  }
  return false;
}

// Writes one edge for a pair of sectors, with arrowheads at both ends if twoWay. The caller
// decides the direction and makes sure that a pair comes only once.
void AddWarps(std::string& out, const Universe& universe, int a, int b, bool twoWay,
              const MapMarks& marks, const MapFindings& findings, const MapChanges* changes) {
  out += "  " + SectorId(a) + " -> " + SectorId(b) + " [";
  AddAttribute(out, "id", WarpId(a, b));
  if (twoWay) AddAttribute(out, "dir", "both");
  // A walk marks only the direction it stepped. A step 3 -> 1 is recorded at sector 3 while the
  // pair is drawn as 1 -> 3, so both directions are asked.
  const bool tunnel = marks.deadEnds && (IsTunnelStep(universe, findings, a, b) ||
                                         IsTunnelStep(universe, findings, b, a));
  const bool isNew =
      changes != nullptr && (IsNewWarp(*changes, a, b) || (twoWay && IsNewWarp(*changes, b, a)));
  // Newness hides a tunnel and a tunnel hides a space lane; a warp with none of these keeps the
  // edge defaults set in BuildMapGraph.
  if (isNew) {
    AddAttribute(out, "color", ChangeColour);
    AddAttribute(out, "penwidth", "4");
  } else if (tunnel) {
    AddAttribute(out, "color", TunnelColour);
    AddAttribute(out, "penwidth", "3");
  } else if (OnSpaceLane(universe, a) && OnSpaceLane(universe, b)) {
    AddAttribute(out, "color", SpaceLaneColour);
    AddAttribute(out, "penwidth", "2.5");
  }
  AddAttribute(
      out, "tooltip",
      std::to_string(a) + (twoWay ? " <-> " : " -> ") + std::to_string(b) + (isNew ? ", new" : ""));
  EndAttributes(out);
}

// The warps the earlier universe knew between drawn sectors that are gone,
// dashed.
void AddGoneWarps(std::string& out, const MapArea& area, const MapChanges& changes) {
  for (const MapChanges::Gone& gone : changes.gone) {
    // Graphviz creates a node for any name an edge mentions, so an edge to an undrawn sector would
    // put a bare extra node on the map.
    if (!IsDrawn(area, gone.from) || !IsDrawn(area, gone.to)) continue;
    out += "  " + SectorId(gone.from) + " -> " + SectorId(gone.to) + " [";
    // The prefix keeps the id apart from that of a warp still drawn between the same sectors.
    AddAttribute(out, "id", "gone" + WarpId(gone.from, gone.to));
    if (gone.twoWay) AddAttribute(out, "dir", "both");
    AddAttribute(out, "style", "dashed");
    AddAttribute(out, "color", ChangeColour);
    AddAttribute(out, "tooltip",
                 std::to_string(gone.from) + (gone.twoWay ? " <-> " : " -> ") +
                     std::to_string(gone.to) + ", gone");
    EndAttributes(out);
  }
}

// One warp pair per unordered pair of drawn sectors: a two-way pair from
// its lower sector, a one-way warp from its own sector.
void AddAllWarps(std::string& out, const Universe& universe, const MapArea& area,
                 const MapMarks& marks, const MapFindings& findings, const MapChanges* changes) {
  for (int a = 1; a <= universe.sectorCount; ++a) {
    if (!IsDrawn(area, a)) continue;
    const SectorRecord& sector = universe.sectors[a];
    for (int j = 1; j <= sector.warpCount; ++j) {
      const int b = sector.warps[j];
      if (!IsDrawn(area, b)) continue;
      bool repeated = false;
      // A target listed in an earlier slot has already had its edge.
      for (int k = 1; k < j; ++k) repeated = repeated || sector.warps[k] == b;
      if (repeated) continue;
      // A warp from a sector to itself would find itself as its own way back; the first test keeps
      // it one-way.
      const bool twoWay = a != b && HasWarp(universe, static_cast<SectorNumber>(b), a);
      // Both sectors are drawn and list each other, so the pair comes up twice: 2 <-> 5 is written
      // at a = 2 and skipped at a = 5.
      if (twoWay && b < a) continue;
      AddWarps(out, universe, a, b, twoWay, marks, findings, changes);
    }
  }
}

// Which ways the warps between a drawn sector and one beyond the area go.
struct StubWays {
  bool out;  // drawn -> beyond
  bool in;   // beyond -> drawn
};

// Adds the edges from drawn sector s to the stubs of the sectors beyond the
// area that it warps to or from, marking those sectors in beyond.
void AddStubEdges(std::string& out, const Universe& universe, const MapArea& area, int s,
                  std::vector<bool>& beyond) {
  // At most MaxWarps sectors out and as many in as lead to s; few in all.
  std::vector<std::pair<int, StubWays>> stubs;
  // Keeps one entry per sector beyond. A sector met first on the way out and again on the way in
  // gets its second flag set instead of a second edge.
  const auto note = [&](int sector, bool isOut) {
    // Warps between drawn sectors already have their edges from AddAllWarps.
    if (!IsSectorNumber(area, sector) || IsDrawn(area, sector)) return;
    for (auto& [known, ways] : stubs) {
      if (known == sector) {
        (isOut ? ways.out : ways.in) = true;
        return;
      }
    }
    stubs.push_back({sector, {isOut, !isOut}});
  };
  const SectorRecord& sector = universe.sectors[s];
  for (int j = 1; j <= sector.warpCount; ++j) note(sector.warps[j], true);
  const IncomingWarps& incoming = universe.incoming;
  // The warps into s lie in from[start[s]] up to, but not including, from[start[s + 1]], so start
  // needs an entry past the last sector.
  for (int k = incoming.start[s]; k < incoming.start[s + 1]; ++k) note(incoming.from[k], false);

  for (const auto& [b, ways] : stubs) {
    beyond[b] = true;
    out += "  " + SectorId(s) + " -> " + StubId(b) + " [";
    AddAttribute(out, "id", StubEdgeId(s, b));
    // The edge is written from s to the stub whatever the warps do, and dir turns the arrowhead:
    // back points at s when the only warp leads in.
    AddAttribute(out, "dir", ways.out && ways.in ? "both" : ways.out ? "forward" : "back");
    AddAttribute(out, "style", "dashed");
    AddAttribute(out, "color", FadedColour);
    AddAttribute(out, "arrowsize", "0.5");
    AddAttribute(out, "len", "0.4");
    EndAttributes(out);
  }
}

// Adds one stub per sector beyond the area that a drawn sector warps to or
// from, and the edges to them; returns the number of stubs.
int AddStubs(std::string& out, const Universe& universe, const MapArea& area) {
  std::vector<bool> beyond(static_cast<std::size_t>(universe.sectorCount) + 1, false);
  // Edges are gathered apart because the loop over drawn sectors must finish before beyond is
  // complete. A sector next to three drawn ones then gets one stub and three edges.
  std::string edges;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (IsDrawn(area, s)) AddStubEdges(edges, universe, area, s, beyond);
  }
  int count = 0;
  for (int b = 1; b <= universe.sectorCount; ++b) {
    if (!beyond[b]) continue;
    ++count;
    const std::string id = StubId(b);
    out += "  " + id + " [";
    AddAttribute(out, "id", id);
    AddAttribute(out, "shape", "plaintext");
    AddAttribute(out, "label", std::to_string(b));
    AddAttribute(out, "fontsize", "9");
    AddAttribute(out, "fontcolor", FadedColour);
    AddAttribute(out, "width", "0");
    AddAttribute(out, "height", "0");
    AddAttribute(out, "margin", "0.02");
    AddAttribute(out, "tooltip", "sector " + std::to_string(b) + ", not drawn");
    EndAttributes(out);
  }
  // The edges follow the stubs they name, so each stub is declared with its attributes first.
  out += edges;
  return count;
}

}  // namespace

namespace {

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a
// literal + std::to_string once optimising.
std::string Id(char kind, int first, int second = -1) {
  std::string id(1, kind);
  id += std::to_string(first);
  // A second number below 0 means there is none: w, 1 and 3 give w1_3, while x and 7 give x7.
  if (second >= 0) {
    id += '_';
    id += std::to_string(second);
  }
  return id;
}

}  // namespace

std::string SectorId(int sector) {
  return Id('s', sector);
}

// The order of the numbers matters. A two-way pair has its lower sector first because AddAllWarps
// writes it from there.
std::string WarpId(int from, int to) {
  return Id('w', from, to);
}

std::string StubId(int beyond) {
  return Id('x', beyond);
}

// Shares its letter with StubId; the underscore tells them apart, as in x7 for the stub and x4_7
// for the edge from sector 4.
std::string StubEdgeId(int drawn, int beyond) {
  return Id('x', drawn, beyond);
}

// Makes free text fit for HTML-like labels and tooltips alike. The result is plain ASCII, and its
// backslashes come in pairs, which AddAttribute relies on to keep its closing quote intact.
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // char may be signed, in which case bytes from 0x80 up would be negative and fail the range
    // tests below.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (byte >= 0x80) {
          // Each byte is written by its own number, so 0xE9 becomes &#233;.
          out += "&#" + std::to_string(byte) + ";";
        } else if (byte < 0x20 || byte == 0x7f) {
          // Line breaks and tabs fall in this range too, so a note stays on one line.
          out += ' ';
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string BuildMapGraph(const Universe& universe, const MapArea& area, const MapMarks& marks,
                          const MapFindings& findings, LayoutUse use, const MapChanges* changes) {
  // Changes without an earlier universe count as none. Clearing the pointer here means that the
  // steps below, the legend included, need only test for null.
  if (changes != nullptr && changes->before == nullptr) changes = nullptr;
  std::string body;
  int nodes = 0;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDrawn(area, s)) continue;
    AddSector(body, universe, area, s, marks, findings, changes);
    ++nodes;
  }
  AddAllWarps(body, universe, area, marks, findings, changes);
  if (changes != nullptr) AddGoneWarps(body, area, *changes);
  // Stubs belong only to a map around a sector. They count as nodes, so they weigh in the choice
  // of layout.
  if (area.centre != 0) nodes += AddStubs(body, universe, area);

  const MapLayout layout = ChooseMapLayout(nodes, use);
  std::string out = "digraph map {\n  graph [";
  AddAttribute(out, "layout", layout.engine);
  // The engine's attributes arrive as finished DOT text and go in as they are; only the separator
  // is added.
  out += layout.attributes + ", ";
  // Edges are painted first so that the sectors lie on top of them.
  AddAttribute(out, "outputorder", "edgesfirst");
  AddAttribute(out, "bgcolor", "white");
  AddAttribute(out, "pad", "0.3");
  AddAttribute(out, "fontname", FontName);
  AddAttribute(out, "labelloc", "b");
  AddHtmlAttribute(out, "label", MapLegend(universe, area, marks, findings, changes));
  EndAttributes(out);
  // Node and edge defaults apply only to what is declared after them, so both blocks must stand
  // before the body.
  out += "  node [";
  AddAttribute(out, "fontname", FontName);
  AddAttribute(out, "fontsize", "12");
  AddAttribute(out, "margin", "0.05,0.03");
  AddAttribute(out, "width", "0.4");
  AddAttribute(out, "height", "0.3");
  EndAttributes(out);
  out += "  edge [";
  AddAttribute(out, "color", InkColour);
  AddAttribute(out, "arrowsize", "0.7");
  EndAttributes(out);
  out += body;
  out += "}\n";
  return out;
}

}  // namespace halcyra
