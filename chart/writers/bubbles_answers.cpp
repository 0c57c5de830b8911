/*
 * Turns the finished figures of the bubbles command into a JSON document or a text for reading.
 * The JSON answer is built in one pass over the core, the bubbles and the islands, and holds empty
 * arrays where there is nothing to tell. The text answer goes from the core to the islands and
 * then to each bubble, and leaves early when there is no core or no bubble. Its sector lines come
 * from a second list of facts that runs parallel to the bubbles. Long lists of sectors and warps
 * are first made into words, then wrapped.
 */
#include "chart/writers/bubbles_answers.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "chart/writers/chart_json.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// Gives each warp as a two-element array, from first and to second, so the direction is carried by
// position alone: [[12,40],[7,3]] is a warp from 12 to 40 and one from 7 to 3.
void JsonPairs(JsonOutput& json, const std::vector<WarpPair>& pairs) {
  JsonBeginArray(json, JsonLayout::Line);
  for (const WarpPair& pair : pairs) {
    JsonBeginArray(json, JsonLayout::Line);
    JsonNumber(json, pair.from);
    JsonNumber(json, pair.to);
    JsonEnd(json);
  }
  JsonEnd(json);
}

void JsonList(JsonOutput& json, const std::vector<int>& sectors) {
  JsonBeginArray(json, JsonLayout::Line);
  for (const int s : sectors) JsonNumber(json, s);
  JsonEnd(json);
}

constexpr std::size_t LineWidth = 79;

// Writes label and the words after it, each line at most LineWidth wide,
// the lines after the first indented.
void WriteWrapped(std::ostream& out, std::string_view label,
                  const std::vector<std::string>& words) {
  // With no words the label still gets its line. The width of the label also sets the indent of
  // the lines after it.
  std::string line(label);
  for (const std::string& word : words) {
    // The 1 is the blank before the word. After the 10 characters of "  sectors:", each five-digit
    // number adds 6, so 11 of them reach 76 and the twelfth, which would make 82, starts a new
    // line. The second condition keeps a line from ending before it holds a word, so a word too
    // long for the width stands alone on an overlong line.
    if (line.size() + 1 + word.size() > LineWidth && line.size() > label.size()) {
      out << line << '\n';
      line = std::string(label.size(), ' ');
    }
    line += ' ' + word;
  }
  out << line << '\n';
}

std::vector<std::string> ListWords(const std::vector<int>& sectors) {
  std::vector<std::string> words;
  words.reserve(sectors.size());
  for (const int s : sectors) words.push_back(std::to_string(s));
  return words;
}

std::vector<std::string> PairWords(const std::vector<WarpPair>& pairs) {
  std::vector<std::string> words;
  words.reserve(pairs.size());
  for (const WarpPair& pair : pairs) {
    // A pair is one word, so wrapping can't part the two sectors of a warp.
    words.push_back(std::to_string(pair.from) + "->" + std::to_string(pair.to));
  }
  return words;
}

// The warps of a bubble's sector: each sector it warps to once, "[G]" for
// the gate, "S?" unexplored, "S>" one way out; then "<S" for each sector
// warping in one way.
std::string WarpsText(const BubbleSectorFacts& facts) {
  // Each piece brings its own leading blank. A gate 12, a one-way warp out to 40 and one in from 7
  // give " [12] 40> <7"; a sector without warps gives an empty text.
  std::string text;
  for (const BubbleWarp& warp : facts.warps) {
    const std::string number = std::to_string(warp.sector);
    switch (warp.kind) {
      case BubbleWarpKind::Gate:
        text += " [" + number + ']';
        break;
      case BubbleWarpKind::Unexplored:
        text += ' ' + number + '?';
        break;
      case BubbleWarpKind::OneWayOut:
        text += ' ' + number + '>';
        break;
      case BubbleWarpKind::Link:
        text += ' ' + number;
        break;
    }
  }
  // These go last because they are sectors that warp in, kept in a list apart from the sector's
  // own warps.
  for (const int from : facts.oneWayIn) text += " <" + std::to_string(from);
  return text;
}

void WriteBubbleText(const Bubble& bubble, const std::vector<BubbleSectorFacts>& sectors,
                     std::ostream& out) {
  const std::size_t size = bubble.sectors.size();
  out << "\nGate " << bubble.gate << ": " << size << (size == 1 ? " sector" : " sectors")
      << ", depth " << bubble.depth << " (deepest " << bubble.deepest << "), "
      << BubbleKindName(bubble.kind);
  out << '\n';
  // An inside of 0 means that no other bubble holds this one; the JSON answer writes null for it.
  if (bubble.inside != 0) out << "  inside the bubble of gate " << bubble.inside << '\n';
  WriteWrapped(out, "  sectors:", ListWords(bubble.sectors));
  if (!bubble.backDoors.empty()) WriteWrapped(out, "  back doors:", PairWords(bubble.backDoors));
  if (!bubble.oneWayExits.empty()) {
    WriteWrapped(out, "  one-way exits:", PairWords(bubble.oneWayExits));
  }
  for (const BubbleSectorFacts& facts : sectors) {
    char number[16];
    std::snprintf(number, sizeof number, "%7d ", facts.sector);
    out << number << WarpsText(facts);
    // Codes outside 0 to 8 print no port at all, so the range check must stay ahead of the name
    // lookup.
    if (facts.portClass >= 0 && facts.portClass <= 8) {
      out << "  port " << PortClassName(facts.portClass);
    }
    // The note may be absent, so it is tested before it is read. It goes last on the line, as its
    // length isn't limited here.
    if (facts.note) out << "  note: " << *facts.note;
    out << '\n';
  }
}

std::string SizesText(const BubblesFigures& figures) {
  // A maxSize of 0 means no upper limit and has to be tested first. A minSize of 3 gives "3 or
  // more sectors" with 0, "3 sectors" with 3 and "3 to 8 sectors" with 8.
  std::string text =
      figures.maxSize == 0 ? std::to_string(figures.minSize) + " or more sectors"
      : figures.minSize == figures.maxSize
          ? std::to_string(figures.minSize) + " sectors"
          : std::to_string(figures.minSize) + " to " + std::to_string(figures.maxSize) + " sectors";
  return text + (figures.nested ? ", nested ones too" : ", the outermost");
}

}  // namespace

void WriteBubblesJson(const BubblesFigures& answer, std::ostream& out) {
  const BubbleFigures& figures = answer.found;
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "core");
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "size");
  JsonNumber(json, static_cast<long long>(figures.core.size()));
  JsonKey(json, "lowest_sector");
  // The first element is given as the lowest, so the core must come in ascending order. An empty
  // core has no first element; the 0 passed in its place is written as null.
  JsonSectorOrNull(json, figures.core.empty() ? 0 : figures.core.front());
  JsonEnd(json);
  JsonKey(json, "bubbles");
  JsonBeginArray(json);
  for (const Bubble& bubble : figures.bubbles) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "gate");
    JsonNumber(json, bubble.gate);
    JsonKey(json, "sectors");
    JsonList(json, bubble.sectors);
    JsonKey(json, "size");
    JsonNumber(json, static_cast<long long>(bubble.sectors.size()));
    JsonKey(json, "depth");
    JsonNumber(json, bubble.depth);
    JsonKey(json, "deepest");
    JsonNumber(json, bubble.deepest);
    JsonKey(json, "kind");
    JsonString(json, BubbleKindName(bubble.kind));
    JsonKey(json, "back_doors");
    JsonPairs(json, bubble.backDoors);
    JsonKey(json, "one_way_exits");
    JsonPairs(json, bubble.oneWayExits);
    JsonKey(json, "dead_ends");
    JsonList(json, bubble.deadEnds);
    JsonKey(json, "ports");
    JsonList(json, bubble.ports);
    JsonKey(json, "inside");
    JsonSectorOrNull(json, bubble.inside);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "islands");
  JsonBeginArray(json);
  for (const Island& island : figures.islands) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sectors");
    JsonList(json, island.sectors);
    JsonKey(json, "reachable");
    JsonBool(json, island.reachable);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteBubblesText(const BubblesFigures& answer, std::ostream& out) {
  const BubbleFigures& figures = answer.found;
  // This return also guards the reading of the core's first sector below.
  if (figures.core.empty()) {
    out << "No bubbles: no two sectors warp to each other, so there is no core.\n";
    return;
  }
  const int count = static_cast<int>(figures.bubbles.size());
  out << "Bubbles of " << SizesText(answer) << ": " << count << ".\n"
      << "The core: " << figures.core.size() << " sectors, the lowest " << figures.core.front()
      << ".\n";
  int reachable = 0;
  for (const Island& island : figures.islands) reachable += island.reachable ? 1 : 0;
  // Islands are written before the return for no bubbles, so they show even when no bubble fits
  // the sizes asked for.
  if (!figures.islands.empty()) {
    out << "Islands, joined to the rest by one-way warps only: " << figures.islands.size() << ", "
        << reachable << " reached from the core.\n";
    for (const Island& island : figures.islands) {
      // Both labels are 12 characters wide, so the sectors of reached and unreached islands line
      // up, on wrapped lines too.
      WriteWrapped(out,
                   island.reachable ? "  reached:  " : "  unreached:", ListWords(island.sectors));
    }
  }
  if (count == 0) return;
  out << "Warps: [G] the gate, S> one way out, <S one way in, S? unexplored.\n";
  for (std::size_t i = 0; i < figures.bubbles.size(); ++i) {
    // The facts are matched to the bubble by position, so answer.sectors must have an entry for
    // each bubble, in the same order.
    WriteBubbleText(figures.bubbles[i], answer.sectors[i], out);
  }
}

}  // namespace halcyra
