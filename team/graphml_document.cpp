/*
 * Writes a universe as a GraphML document: sectors become nodes, warps become directed edges.
 * WriteGraphml declares the keys, marks which sectors need a node, then writes the nodes and after
 * them the edges. GraphmlKeys drives both the declarations and the data of a node, so the two stay
 * in step. The small helpers append to one shared string, with database text passing through
 * AppendEscaped on its way there.
 */
#include "team/graphml_document.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "team/graphml_keys.h"
#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// Enough for a node with a port and a note and its six edges.
constexpr std::size_t GraphmlBytesPerSector = 700;

// 24 characters hold any long long with its sign, so the conversion cannot run out of room.
void AppendNumber(std::string& text, long long value) {
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Handles codes up to 0xFFFF, in one to three bytes: 0x41 stays one byte, 0xE9 becomes C3 A9,
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& text, unsigned code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A note byte is taken as the character of the same code, so bytes above 127 come out as two bytes
// of UTF-8.
void AppendEscaped(std::string& text, std::string_view bytes) {
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      default:
        // XML 1.0 forbids most control characters even when escaped, so codes below 32 are moved
        // up by ControlPictures to a character that may stand in the text. Tabs and line ends are
        // moved as well.
        AppendUtf8(text, code < 32 ? ControlPictures + code : code);
    }
  }
}

// Leaves the element open: the caller appends the value and the closing tag. The key is written
// unescaped, so it must hold no markup characters.
void OpenData(std::string& text, std::string_view key) {
  text += "      <data key=\"";
  text += key;
  text += "\">";
}

void DataNumber(std::string& text, std::string_view key, long long value) {
  OpenData(text, key);
  AppendNumber(text, value);
  text += "</data>\n";
}

void DataBool(std::string& text, std::string_view key, bool value) {
  OpenData(text, key);
  text += value ? "true" : "false";
  text += "</data>\n";
}

void DataText(std::string& text, std::string_view key, std::string_view value) {
  OpenData(text, key);
  AppendEscaped(text, value);
  text += "</data>\n";
}

const char* TypeName(GraphmlType type) {
  switch (type) {
    case GraphmlType::Int:
      return "int";
    case GraphmlType::Boolean:
      return "boolean";
    case GraphmlType::String:
      return "string";
  }
  // Reached only by a value outside the enumerators.
  return "string";
}

// Sector 0 is judged by its own record: it counts once it holds a warp, a port class, a flag, a
// port or a note.
bool IsNamed(const Universe& universe, const RecordIndex& index, int sector) {
  if (sector != 0) return IsSectorSeen(universe, index, sector);
  const SectorRecord& record = universe.sectors[0];
  return record.warpCount != 0 || record.portClass != 0 || record.flags != 0 ||
         index.port[0] != 0 || index.note[0] != 0;
}

// Data elements follow the order of GraphmlKeys. What a sector lacks is left out rather than
// written empty: no port class name, note or port figures appear unless there are some.
void WriteNode(const Universe& universe, const RecordIndex& index, int s, std::string& text) {
  const SectorRecord& record = universe.sectors[s];
  text += "    <node id=\"";
  AppendNumber(text, s);
  text += "\">\n";
  for (const GraphmlKey& key : GraphmlKeys) {
    const PortRecord* port = PortOf(universe, index, s);
    switch (key.field) {
      case GraphmlField::Sector:
        DataNumber(text, key.name, s);
        break;
      case GraphmlField::Explored:
        DataBool(text, key.name, record.warpCount != 0);
        break;
      case GraphmlField::WarpCount:
        DataNumber(text, key.name, record.warpCount);
        break;
      case GraphmlField::PortClass:
        if (IsPortClass(record.portClass)) {
          DataText(text, key.name, PortClassName(record.portClass));
        }
        break;
      case GraphmlField::PortClassCode:
        // Written even when the code names no port class, so the raw value is kept where the name
        // above is omitted.
        DataNumber(text, key.name, record.portClass);
        break;
      case GraphmlField::Fighters:
        DataBool(text, key.name, (record.flags & FlagFighters) != 0);
        break;
      case GraphmlField::SpaceLane:
        DataBool(text, key.name, (record.flags & FlagSpaceLane) != 0);
        break;
      case GraphmlField::StarDock:
        // Without the test for 0, a spaceDock of 0 would mark sector 0 as the dock.
        DataBool(text, key.name, s != 0 && universe.spaceDock == s);
        break;
      case GraphmlField::Flags:
        DataNumber(text, key.name, record.flags);
        break;
      case GraphmlField::Note:
        if (index.note[s] != 0) {
          const NoteRecord& note = universe.notes[index.note[s]];
          DataText(text, key.name, std::string_view(note.text, note.length));
        }
        break;
      case GraphmlField::PortAmount:
        if (port != nullptr) DataNumber(text, key.name, port->amounts[key.good]);
        break;
      case GraphmlField::PortPercent:
        if (port != nullptr) DataNumber(text, key.name, port->percents[key.good]);
        break;
      case GraphmlField::PortSecondAmount:
        if (port != nullptr) DataNumber(text, key.name, port->secondAmounts[key.good]);
        break;
      // Slot belongs to edges; WriteEdges writes it.
      case GraphmlField::Slot:
        break;
    }
  }
  text += "    </node>\n";
}

// Two warps to the same sector give two edges, told apart by their slot.
void WriteEdges(const Universe& universe, int s, std::string& text) {
  const SectorRecord& record = universe.sectors[s];
  for (int j = 1; j <= record.warpCount; ++j) {
    const SectorNumber to = record.warps[j];
    // The same range test as in the marking loop of WriteGraphml. They must agree, or an edge
    // could point to a node that was never written.
    if (to < 1 || to > universe.sectorCount) continue;
    text += "    <edge source=\"";
    AppendNumber(text, s);
    text += "\" target=\"";
    AppendNumber(text, to);
    text += "\">\n";
    // This name is spelled out here, so it has to match the name of the slot key in GraphmlKeys.
    DataNumber(text, "slot", j);
    text += "    </edge>\n";
  }
}

}  // namespace

void WriteGraphml(const Universe& universe, std::string& text) {
  RecordIndex index;
  IndexRecords(universe, index);
  // An estimate that saves regrowing the string, not a limit: 1000 sectors reserve 700 * 1001 =
  // 700700 bytes beyond what text already holds.
  text.reserve(text.size() + GraphmlBytesPerSector * (universe.sectorCount + 1));
  text +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n";
  // GraphML wants the keys ahead of the graph. The id and attr.name are the same string, and the
  // data elements refer to it.
  for (const GraphmlKey& key : GraphmlKeys) {
    text += "  <key id=\"";
    text += key.name;
    text += "\" for=\"";
    text += key.forEdge ? "edge" : "node";
    text += "\" attr.name=\"";
    text += key.name;
    text += "\" attr.type=\"";
    text += TypeName(key.type);
    text += "\"/>\n";
  }
  text += "  <graph id=\"universe\" edgedefault=\"directed\">\n";
  // Every warp's end is a node, even one that only sector 0 leads to.
  std::vector<bool> named(static_cast<std::size_t>(universe.sectorCount) + 1, false);
  // Marking is finished before any node is written, since a warp may lead back to a lower number:
  // if sector 9 alone leads to sector 3, then 3 is marked long after the loop has passed it.
  for (int s = 0; s <= universe.sectorCount; ++s) {
    if (!IsNamed(universe, index, s)) continue;
    named[s] = true;
    const SectorRecord& record = universe.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      const SectorNumber to = record.warps[j];
      if (to >= 1 && to <= universe.sectorCount) named[to] = true;
    }
  }
  for (int s = 0; s <= universe.sectorCount; ++s) {
    if (named[s]) WriteNode(universe, index, s, text);
  }
  for (int s = 0; s <= universe.sectorCount; ++s) WriteEdges(universe, s, text);
  text += "  </graph>\n</graphml>\n";
}

}  // namespace halcyra
