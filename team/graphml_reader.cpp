#include "team/graphml_reader.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "team/graphml_keys.h"
#include "team/imported_universe.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

constexpr std::size_t MaxNameLength = 64;
constexpr std::size_t MaxAttributes = 16;
constexpr std::size_t MaxValueLength = 1024;
constexpr std::size_t MaxKeys = 256;
constexpr std::size_t MaxIdLength = 64;        // of a node, and so of an edge's ends
constexpr std::size_t MaxNumberLength = 24;    // of an int or boolean datum
constexpr std::size_t MaxDataPerElement = 64;  // data of our keys on one node or edge

struct Refusal {
  std::string reason;
};

// One element's start tag as read.
struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  bool empty = false;  // <name/>
  int line = 0;

  const std::string* Attribute(std::string_view key) const {
    for (const auto& [name, value] : attributes) {
      if (name == key) return &value;
    }
    return nullptr;
  }
};

class XmlScanner {
 public:
  explicit XmlScanner(std::string_view text) : text_(text) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw Refusal{"line " + std::to_string(line_) + ": " + what};
  }

  int line() const { return line_; }

  // Passes over the comment that starts here.
  void SkipComment() {
    const std::size_t end = text_.find("-->", position_ + 4);
    if (end == std::string_view::npos) Fail("a comment that does not end");
    while (position_ < end + 3) Advance();
  }

  // Passes over blanks and comments between elements; any other text there
  // is refused.
  void SkipBetween(const char* inside) {
    for (;;) {
      while (position_ < text_.size() && IsBlank(text_[position_])) Advance();
      if (Starts("<!--")) {
        SkipComment();
        continue;
      }
      if (position_ < text_.size() && text_[position_] != '<') {
        Fail(std::string("text where only elements may stand, in <") + inside + ">");
      }
      return;
    }
  }

  bool AtEnd() const { return position_ >= text_.size(); }

  // Reads "</name>" if it comes next.
  bool EndTag(std::string_view name) {
    if (!Starts("</")) return false;
    const std::size_t start = position_;
    position_ += 2;
    const std::string found = Name();
    while (position_ < text_.size() && IsBlank(text_[position_])) Advance();
    if (found != name || !Take('>')) {
      position_ = start;
      Fail("</" + found + "> where </" + std::string(name) + "> was due");
    }
    return true;
  }

  // Reads the next start tag.
  Tag StartTag() {
    Tag tag;
    tag.line = line_;
    if (Starts("<!")) Fail("a document type, CDATA or declaration, which are not read");
    if (Starts("<?")) Fail("a processing instruction, which is not read");
    if (Starts("</")) Fail("an end tag with no element open");
    if (!Take('<')) Fail("an element was due");
    tag.name = Name();
    for (;;) {
      const bool blank = SkipBlanks();
      if (Take('>')) return tag;
      if (Starts("/>")) {
        position_ += 2;
        tag.empty = true;
        return tag;
      }
      if (!blank) Fail("<" + tag.name + ">: a malformed tag");
      if (tag.attributes.size() == MaxAttributes) Fail("<" + tag.name + ">: too many attributes");
      std::string name = Name();
      SkipBlanks();
      if (!Take('=')) Fail("<" + tag.name + ">: attribute " + name + " without a value");
      SkipBlanks();
      std::string value = Quoted(tag.name);
      for (const auto& attribute : tag.attributes) {
        if (attribute.first == name) Fail("<" + tag.name + ">: attribute " + name + " twice");
      }
      tag.attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  // Reads the character data of an element up to its end tag, which is
  // read too; an element inside it is refused.
  std::string Content(std::string_view element) {
    std::string content;
    for (;;) {
      if (AtEnd()) Fail("<" + std::string(element) + "> does not end");
      if (Starts("<!--")) {
        SkipComment();
        continue;
      }
      if (text_[position_] == '<') {
        if (EndTag(element)) return content;
        Fail("an element inside <" + std::string(element) + ">, which holds text only");
      }
      if (content.size() >= MaxValueLength) Fail("<" + std::string(element) + ">: too long");
      Character(content, '<');
    }
  }

  // The XML declaration, when the document begins with one.
  void Declaration() {
    if (!Starts("<?xml")) return;
    const std::size_t end = text_.find("?>");
    if (end == std::string_view::npos) Fail("an XML declaration that does not end");
    while (position_ < end + 2) Advance();
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '.' || c == '-';
  }

  bool Starts(std::string_view prefix) const {
    return text_.substr(position_, prefix.size()) == prefix;
  }
  void Advance() {
    if (text_[position_] == '\n') ++line_;
    ++position_;
  }
  bool Take(char c) {
    if (position_ < text_.size() && text_[position_] == c) {
      ++position_;
      return true;
    }
    return false;
  }
  bool SkipBlanks() {
    const std::size_t start = position_;
    while (position_ < text_.size() && IsBlank(text_[position_])) Advance();
    return position_ != start;
  }

  std::string Name() {
    const std::size_t start = position_;
    while (position_ < text_.size() && IsNameChar(text_[position_])) {
      if (position_ - start == MaxNameLength) Fail("a name longer than 64 characters");
      ++position_;
    }
    if (position_ == start) Fail("a name was due");
    return std::string(text_.substr(start, position_ - start));
  }

  std::string Quoted(const std::string& element) {
    if (position_ >= text_.size() || (text_[position_] != '"' && text_[position_] != '\'')) {
      Fail("<" + element + ">: an attribute value without quotes");
    }
    const char quote = text_[position_++];
    std::string value;
    for (;;) {
      if (AtEnd()) Fail("<" + element + ">: an attribute value that does not end");
      if (Take(quote)) return value;
      if (text_[position_] == '<') Fail("<" + element + ">: '<' in an attribute value");
      if (value.size() >= MaxValueLength) Fail("<" + element + ">: an attribute value too long");
      Character(value, quote);
    }
  }

  // Appends the next character of text or attribute value to out, a
  // reference decoded.
  void Character(std::string& out, char) {
    const char c = text_[position_];
    if (c != '&') {
      const auto code = static_cast<unsigned char>(c);
      if (code < 32 && !IsBlank(c)) Fail("a control character, which XML does not allow");
      out += c;
      Advance();
      return;
    }
    const std::size_t end = text_.find(';', position_);
    if (end == std::string_view::npos || end - position_ > 12)
      Fail("an '&' that starts no reference");
    const std::string_view name = text_.substr(position_ + 1, end - position_ - 1);
    position_ = end + 1;
    static const std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : named) {
      if (name == entity) {
        out += character;
        return;
      }
    }
    const std::string refused =
        "&" + std::string(name) + "; which is not one of XML's own references";
    if (!name.starts_with("#")) Fail(refused);
    unsigned code = 0;
    const bool hex = name.starts_with("#x");
    const std::string_view digits = name.substr(hex ? 2 : 1);
    const auto [ptr, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || ptr != digits.data() + digits.size()) {
      Fail(refused);
    }
    if (code == 0 || (code < 32 && code != 9 && code != 10 && code != 13) || code > 0xFFFF) {
      Fail("&" + std::string(name) + "; names a character that is not read");
    }
    AppendUtf8(out, code);
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
};

// A node or an edge as read: its data by meaning, with the line of each.
struct Data {
  const GraphmlKey* key;
  std::string value;
  int line;
};

struct NodeRead {
  std::string id;
  int line;
  std::vector<Data> data;
};

struct EdgeRead {
  std::string source;
  std::string target;
  int line;
  std::vector<Data> data;
};

struct Document {
  std::map<std::string, const GraphmlKey*> keys;  // id -> meaning (null: not ours)
  std::vector<NodeRead> nodes;
  std::vector<EdgeRead> edges;
};

void ReadKey(XmlScanner& xml, const Tag& tag, Document& document) {
  const std::string* id = tag.Attribute("id");
  if (id == nullptr) xml.Fail("<key> without an id");
  if (document.keys.size() == MaxKeys) xml.Fail("too many keys");
  const std::string* domain = tag.Attribute("for");
  const std::string* name = tag.Attribute("attr.name");
  const GraphmlKey* meaning = nullptr;
  if (name != nullptr) {
    for (const GraphmlKey& key : GraphmlKeys) {
      if (key.name != *name) continue;
      const bool forEdge = domain != nullptr && *domain == "edge";
      const bool forNode = domain != nullptr && *domain == "node";
      const bool forAll = domain == nullptr || *domain == "all";
      if (forAll || (key.forEdge ? forEdge : forNode)) meaning = &key;
    }
  }
  if (!document.keys.emplace(*id, meaning).second) xml.Fail("<key> " + *id + " declared twice");
  if (tag.empty) return;
  // A key's default value is not read: refused rather than ignored.
  xml.SkipBetween("key");
  if (!xml.EndTag("key")) xml.Fail("<key> " + *id + " holds elements, which are not read");
}

std::vector<Data> ReadData(XmlScanner& xml, const Tag& owner, const Document& document) {
  std::vector<Data> data;
  if (owner.empty) return data;
  for (;;) {
    xml.SkipBetween(owner.name.c_str());
    if (xml.EndTag(owner.name)) return data;
    const Tag tag = xml.StartTag();
    if (tag.name != "data") xml.Fail("<" + tag.name + "> inside <" + owner.name + ">");
    const std::string* key = tag.Attribute("key");
    if (key == nullptr) xml.Fail("<data> without a key");
    const auto known = document.keys.find(*key);
    if (known == document.keys.end()) xml.Fail("<data> of key " + *key + ", never declared");
    std::string value = tag.empty ? std::string() : xml.Content("data");
    if (known->second != nullptr) {
      if (known->second->forEdge != (owner.name == "edge")) {
        xml.Fail("<data> of key " + *key + " on an " + owner.name);
      }
      if (known->second->type != GraphmlType::String && value.size() > MaxNumberLength) {
        xml.Fail("<data> of key " + *key + ": too long for a number");
      }
      if (data.size() == MaxDataPerElement) xml.Fail("<" + owner.name + ">: too many data");
      data.push_back({known->second, std::move(value), tag.line});
    }
  }
}

// The id attribute called name of tag, refused when missing or too long.
const std::string& IdAttribute(XmlScanner& xml, const Tag& tag, const char* name) {
  const std::string* id = tag.Attribute(name);
  if (id == nullptr) xml.Fail("<" + tag.name + "> without a " + name);
  if (id->size() > MaxIdLength) {
    xml.Fail("<" + tag.name + ">: its " + name + " is longer than 64 characters");
  }
  return *id;
}

void ReadGraph(XmlScanner& xml, const Tag& graph, Document& document, int sectorCount) {
  const std::string* direction = graph.Attribute("edgedefault");
  if (direction == nullptr || *direction != "directed") {
    xml.Fail("<graph> is not directed (edgedefault=\"directed\")");
  }
  if (graph.empty) return;
  for (;;) {
    xml.SkipBetween("graph");
    if (xml.EndTag("graph")) return;
    const Tag tag = xml.StartTag();
    // Each node is a sector and each edge fills a warp slot: more of them
    // than the universe has are refused before they are kept.
    if (tag.name == "node") {
      if (document.nodes.size() > static_cast<std::size_t>(sectorCount)) {
        xml.Fail("more nodes than the universe has sectors");
      }
      const std::string& id = IdAttribute(xml, tag, "id");
      document.nodes.push_back({id, tag.line, ReadData(xml, tag, document)});
    } else if (tag.name == "edge") {
      if (document.edges.size() >= static_cast<std::size_t>(MaxWarps) * (sectorCount + 1)) {
        xml.Fail("more edges than the universe has warp slots");
      }
      const std::string& source = IdAttribute(xml, tag, "source");
      const std::string& target = IdAttribute(xml, tag, "target");
      if (const std::string* directed = tag.Attribute("directed");
          directed != nullptr && *directed != "true") {
        xml.Fail("<edge> that is not directed");
      }
      document.edges.push_back({source, target, tag.line, ReadData(xml, tag, document)});
    } else {
      xml.Fail("<" + tag.name + "> inside <graph>, which is not read");
    }
  }
}

Document ReadDocument(std::string_view text, int sectorCount) {
  XmlScanner xml(text);
  Document document;
  xml.Declaration();
  xml.SkipBetween("document");
  const Tag root = xml.StartTag();
  if (root.name != "graphml") xml.Fail("<" + root.name + "> where <graphml> was due");
  bool graphRead = false;
  if (!root.empty) {
    for (;;) {
      xml.SkipBetween("graphml");
      if (xml.EndTag("graphml")) break;
      const Tag tag = xml.StartTag();
      if (tag.name == "key") {
        ReadKey(xml, tag, document);
      } else if (tag.name == "graph") {
        if (graphRead) xml.Fail("a second <graph>");
        graphRead = true;
        ReadGraph(xml, tag, document, sectorCount);
      } else if (tag.name == "desc") {
        xml.Content("desc");
      } else {
        xml.Fail("<" + tag.name + "> inside <graphml>, which is not read");
      }
    }
  }
  xml.SkipBetween("document");
  if (!xml.AtEnd()) xml.Fail("more after </graphml>");
  if (!graphRead) xml.Fail("no <graph>");
  return document;
}

[[noreturn]] void Refuse(int line, const std::string& element, const std::string& what) {
  throw Refusal{"line " + std::to_string(line) + ": <" + element + ">: " + what};
}

long long IntegerOf(const Data& data, const char* element) {
  long long value = 0;
  const std::string& text = data.value;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || ptr != text.data() + text.size()) {
    Refuse(data.line, element,
           std::string(data.key->name) + ": '" + text + "' is not a whole number");
  }
  return value;
}

bool BooleanOf(const Data& data) {
  if (data.value == "true" || data.value == "1") return true;
  if (data.value == "false" || data.value == "0") return false;
  Refuse(data.line, "node",
         std::string(data.key->name) + ": '" + data.value + "' is not true or false");
}

std::int16_t FigureOf(const Data& data) {
  const long long value = IntegerOf(data, "node");
  const std::string fault = FigureFault(value);
  if (!fault.empty()) Refuse(data.line, "node", std::string(data.key->name) + ": " + fault);
  return static_cast<std::int16_t>(value);
}

// What one node says, before it is a sector.
struct SectorRead {
  std::optional<long long> sector, warpCount, portClassCode, flags;
  std::optional<std::string> portClass, note;
  bool fighters = false, spaceLane = false, starDock = false;
  std::optional<std::int16_t> amounts[3], secondAmounts[3];
  std::optional<int> percents[3];
};

SectorRead ReadNodeData(const NodeRead& node) {
  SectorRead read;
  for (const Data& data : node.data) {
    const int good = data.key->good;
    switch (data.key->field) {
      case GraphmlField::Sector:
        read.sector = IntegerOf(data, "node");
        break;
      case GraphmlField::Explored:
        BooleanOf(data);  // follows from the warps
        break;
      case GraphmlField::WarpCount:
        read.warpCount = IntegerOf(data, "node");
        break;
      case GraphmlField::PortClass:
        read.portClass = data.value;
        break;
      case GraphmlField::PortClassCode:
        read.portClassCode = IntegerOf(data, "node");
        break;
      case GraphmlField::Fighters:
        read.fighters = BooleanOf(data);
        break;
      case GraphmlField::SpaceLane:
        read.spaceLane = BooleanOf(data);
        break;
      case GraphmlField::StarDock:
        read.starDock = BooleanOf(data);
        break;
      case GraphmlField::Flags:
        read.flags = FigureOf(data);
        break;
      case GraphmlField::Note:
        read.note = data.value;
        break;
      case GraphmlField::PortAmount:
        read.amounts[good] = FigureOf(data);
        break;
      case GraphmlField::PortPercent: {
        const long long percent = IntegerOf(data, "node");
        if (percent < 0 || percent > 100) {
          Refuse(data.line, "node", std::string(data.key->name) + ": not a percentage (0 to 100)");
        }
        read.percents[good] = static_cast<int>(percent);
        break;
      }
      case GraphmlField::PortSecondAmount:
        read.secondAmounts[good] = FigureOf(data);
        break;
      case GraphmlField::Slot:
        break;
    }
  }
  return read;
}

SectorNumber SectorOfNode(const Universe& universe, const NodeRead& node, const SectorRead& read) {
  long long number = 0;
  if (read.sector) {
    number = *read.sector;
  } else {
    const auto [ptr, error] =
        std::from_chars(node.id.data(), node.id.data() + node.id.size(), number);
    if (node.id.empty() || error != std::errc() || ptr != node.id.data() + node.id.size()) {
      Refuse(node.line, "node", "id " + node.id + " is no sector number, and no sector data");
    }
  }
  const std::string fault = SectorFault(universe, number);
  if (!fault.empty()) Refuse(node.line, "node", fault);
  return static_cast<SectorNumber>(number);
}

int PortClassOf(const NodeRead& node, const SectorRead& read) {
  if (read.portClassCode) {
    const long long code = *read.portClassCode;
    if (code != NoPort && !IsPortClass(static_cast<int>(code))) {
      Refuse(node.line, "node", "port_class_code: " + std::to_string(code) + " is no class");
    }
    return static_cast<int>(code);
  }
  if (!read.portClass || read.portClass->empty()) return NoPort;
  for (int code = 0; code < PortClassCount; ++code) {
    if (*read.portClass == PortClassName(code)) return code;
  }
  Refuse(node.line, "node", "port_class: '" + *read.portClass + "' is no port class");
}

void BuildSector(Universe& universe, const NodeRead& node, const SectorRead& read, SectorNumber s) {
  SectorRecord& record = universe.sectors[s];
  record.portClass = static_cast<std::int8_t>(PortClassOf(node, read));
  if (read.warpCount) {
    if (*read.warpCount < 0 || *read.warpCount > MaxWarps) {
      Refuse(node.line, "node", "warp_count: " + std::to_string(*read.warpCount) + " (0 to 6)");
    }
    record.warpCount = static_cast<std::uint8_t>(*read.warpCount);
  }
  if (read.flags) {
    record.flags = static_cast<std::int16_t>(*read.flags);
  } else {
    record.flags = static_cast<std::int16_t>(
        (read.fighters ? FlagFighters : 0) | (read.spaceLane ? FlagSpaceLane : 0) |
        (read.starDock ? FlagStarDock : 0) | (read.note ? FlagNote : 0));
  }
  if (read.note) {
    std::string bytes;
    if (!DecodeToBytes(*read.note, true, bytes)) {
      Refuse(node.line, "node", "note: a character the database cannot hold");
    }
    const std::string fault = NoteTextFault(bytes);
    if (!fault.empty()) Refuse(node.line, "node", "note: " + fault);
    AddImportedNote(universe, s, bytes);
  }
  const bool anyPort = read.amounts[0] || read.amounts[1] || read.amounts[2] || read.percents[0] ||
                       read.percents[1] || read.percents[2] || read.secondAmounts[0] ||
                       read.secondAmounts[1] || read.secondAmounts[2];
  if (!anyPort) return;
  PortRecord port{};
  port.sector = s;
  for (int good = 0; good < GoodsCount; ++good) {
    if (!read.amounts[good]) {
      Refuse(node.line, "node", std::string("port figures without amount_") + GoodLetters[good]);
    }
    port.amounts[good] = *read.amounts[good];
    port.percents[good] = static_cast<std::uint8_t>(read.percents[good].value_or(0));
    port.secondAmounts[good] = read.secondAmounts[good].value_or(port.amounts[good]);
  }
  AddImportedPort(universe, port);
}

void BuildWarps(Universe& universe, const Document& document,
                const std::map<std::string, SectorNumber>& sectorOf,
                const std::vector<bool>& countGiven) {
  std::vector<std::uint8_t> filled(static_cast<std::size_t>(universe.sectorCount) + 1, 0);
  for (const EdgeRead& edge : document.edges) {
    const auto source = sectorOf.find(edge.source);
    const auto target = sectorOf.find(edge.target);
    if (source == sectorOf.end())
      Refuse(edge.line, "edge", "source " + edge.source + " is no node");
    if (target == sectorOf.end())
      Refuse(edge.line, "edge", "target " + edge.target + " is no node");
    const SectorNumber from = source->second;
    SectorRecord& record = universe.sectors[from];
    std::optional<long long> slot;
    for (const Data& data : edge.data) {
      if (data.key->field == GraphmlField::Slot) slot = IntegerOf(data, "edge");
    }
    int j = 0;
    if (slot) {
      if (*slot < 1 || *slot > MaxWarps) Refuse(edge.line, "edge", "slot: not 1 to 6");
      j = static_cast<int>(*slot);
    } else {
      for (j = 1; j <= MaxWarps && (filled[from] & (1 << j)) != 0; ++j) {
      }
      if (j > MaxWarps)
        Refuse(edge.line, "edge", "a seventh warp of sector " + std::to_string(from));
    }
    if ((filled[from] & (1 << j)) != 0) {
      Refuse(edge.line, "edge",
             "a second warp in slot " + std::to_string(j) + " of sector " + std::to_string(from));
    }
    if (countGiven[from] && j > record.warpCount) {
      Refuse(
          edge.line, "edge",
          "slot " + std::to_string(j) + " beyond the warp_count of sector " + std::to_string(from));
    }
    if (target->second == 0) Refuse(edge.line, "edge", "a warp into sector 0");
    filled[from] = static_cast<std::uint8_t>(filled[from] | (1 << j));
    record.warps[j] = target->second;
    if (!countGiven[from] && j > record.warpCount) record.warpCount = static_cast<std::uint8_t>(j);
  }
}

}  // namespace

std::string ImportGraphml(std::string_view text, int sectorCount, Universe& universe) {
  BeginImport(universe, sectorCount);
  try {
    const Document document = ReadDocument(text, sectorCount);
    std::map<std::string, SectorNumber> sectorOf;
    std::vector<bool> named(static_cast<std::size_t>(sectorCount) + 1, false);
    std::vector<bool> countGiven(static_cast<std::size_t>(sectorCount) + 1, false);
    for (const NodeRead& node : document.nodes) {
      const SectorRead read = ReadNodeData(node);
      const SectorNumber s = SectorOfNode(universe, node, read);
      if (named[s]) Refuse(node.line, "node", "sector " + std::to_string(s) + " twice");
      named[s] = true;
      if (!sectorOf.emplace(node.id, s).second)
        Refuse(node.line, "node", "id " + node.id + " twice");
      countGiven[s] = read.warpCount.has_value();
      BuildSector(universe, node, read, s);
      if (read.starDock) {
        if (universe.spaceDock != 0) Refuse(node.line, "node", "a second Star Dock");
        universe.spaceDock = s;
      }
    }
    BuildWarps(universe, document, sectorOf, countGiven);
  } catch (const Refusal& refusal) {
    return OneLine(refusal.reason);
  }
  return EndImport(universe);
}

}  // namespace halcyra
