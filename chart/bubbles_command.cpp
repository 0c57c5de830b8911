// bubbles DATABASE [--min-size N] [--max-size N] [--nested]: the pockets of
// sectors behind one gate sector, with their back doors, one-way exits and
// nesting, and the islands that only one-way warps join to the rest.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/writers/chart_json.h"
#include "routes/bubbles.h"
#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

// What the bubbles command lists: sizes minSize..maxSize (0: no limit) and
// the outermost bubbles only unless nested.
struct BubblesOptions {
  long long minSize = 2;
  long long maxSize = 0;
  bool nested = false;
};

// Returns the bubbles options asks for, with the core and the islands.
BubbleFigures ComputeBubbleFigures(const Universe& universe, const BubblesOptions& options);

// Writes figures as the JSON document of the bubbles command.
void WriteBubblesJson(const BubbleFigures& figures, std::ostream& out);

// Writes figures as the text of the bubbles command, each sector of a bubble
// with its warps as universe has them.
void WriteBubblesText(const BubbleFigures& figures, const Universe& universe,
                      const BubblesOptions& options, std::ostream& out);

namespace {

constexpr long long SizeLimit = 1000000;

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
  std::string line(label);
  for (const std::string& word : words) {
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
    words.push_back(std::to_string(pair.from) + "->" + std::to_string(pair.to));
  }
  return words;
}

// The warps of sector x of a bubble behind gate: each sector it warps to
// once, "[G]" for the gate, "S?" unexplored, "S>" one way out; then "<S" for
// each sector warping in one way.
std::string WarpsText(const Universe& universe, int x, int gate) {
  std::string text;
  const SectorRecord& record = universe.sectors[x];
  for (int j = 1; j <= record.warpCount; ++j) {
    const int y = record.warps[j];
    if (y < 1 || y > universe.sectorCount) continue;
    if (std::find(record.warps + 1, record.warps + j, record.warps[j]) != record.warps + j) {
      continue;
    }
    const std::string number = std::to_string(y);
    if (y == gate) {
      text += " [" + number + ']';
    } else if (universe.sectors[y].warpCount == 0) {
      text += ' ' + number + '?';
    } else if (!HasWarp(universe, static_cast<SectorNumber>(y), x)) {
      text += ' ' + number + '>';
    } else {
      text += ' ' + number;
    }
  }
  const IncomingWarps& incoming = universe.incoming;
  for (int k = incoming.start[x]; k < incoming.start[x + 1]; ++k) {
    const int from = incoming.from[k];
    if (k > incoming.start[x] && incoming.from[k - 1] == from) continue;
    if (HasWarp(universe, static_cast<SectorNumber>(x), from)) continue;
    text += " <" + std::to_string(from);
  }
  return text;
}

void WriteBubbleText(const Bubble& bubble, const Universe& universe, std::ostream& out) {
  out << "\nGate " << bubble.gate << ": " << bubble.size
      << (bubble.size == 1 ? " sector" : " sectors") << ", depth " << bubble.depth << " (deepest "
      << bubble.deepest << "), " << BubbleKindName(bubble.kind);
  out << '\n';
  if (bubble.inside != 0) out << "  inside the bubble of gate " << bubble.inside << '\n';
  WriteWrapped(out, "  sectors:", ListWords(bubble.sectors));
  if (!bubble.backDoors.empty()) WriteWrapped(out, "  back doors:", PairWords(bubble.backDoors));
  if (!bubble.oneWayExits.empty()) {
    WriteWrapped(out, "  one-way exits:", PairWords(bubble.oneWayExits));
  }
  for (const int x : bubble.sectors) {
    char number[16];
    std::snprintf(number, sizeof number, "%7d ", x);
    out << number << WarpsText(universe, x, bubble.gate);
    const auto portClass = universe.sectors[x].portClass;
    if (portClass >= 0 && portClass <= 8) out << "  port " << PortClassName(portClass);
    std::string_view note;
    if (NoteOf(universe, x, note)) out << "  note: " << note;
    out << '\n';
  }
}

std::string SizesText(const BubblesOptions& options) {
  std::string text =
      options.maxSize == 0 ? std::to_string(options.minSize) + " or more sectors"
      : options.minSize == options.maxSize
          ? std::to_string(options.minSize) + " sectors"
          : std::to_string(options.minSize) + " to " + std::to_string(options.maxSize) + " sectors";
  return text + (options.nested ? ", nested ones too" : ", the outermost");
}

int AnswerBubbles(const BubblesOptions& options, const ChartQuestion& question) {
  const BubbleFigures figures = ComputeBubbleFigures(question.universe, options);
  if (question.json) {
    WriteBubblesJson(figures, question.out);
  } else {
    WriteBubblesText(figures, question.universe, options, question.out);
  }
  return figures.bubbles.empty() ? ChartExitNothing : ChartExitAnswered;
}

}  // namespace

BubbleFigures ComputeBubbleFigures(const Universe& universe, const BubblesOptions& options) {
  BubbleSelection selection;
  selection.minSize = static_cast<int>(std::min(options.minSize, SizeLimit));
  selection.maxSize = static_cast<int>(std::min(options.maxSize, SizeLimit));
  selection.nested = options.nested;
  return FindBubbles(universe, selection, universe.sectorCount);
}

void WriteBubblesJson(const BubbleFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "core");
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "size");
  JsonNumber(json, static_cast<long long>(figures.core.size()));
  JsonKey(json, "lowest_sector");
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
    JsonNumber(json, bubble.size);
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

void WriteBubblesText(const BubbleFigures& figures, const Universe& universe,
                      const BubblesOptions& options, std::ostream& out) {
  if (figures.core.empty()) {
    out << "No bubbles: no two sectors warp to each other, so there is no core.\n";
    return;
  }
  const int count = static_cast<int>(figures.bubbles.size());
  out << "Bubbles of " << SizesText(options) << ": " << count << ".\n"
      << "The core: " << figures.core.size() << " sectors, the lowest " << figures.core.front()
      << ".\n";
  int reachable = 0;
  for (const Island& island : figures.islands) reachable += island.reachable ? 1 : 0;
  if (!figures.islands.empty()) {
    out << "Islands, joined to the rest by one-way warps only: " << figures.islands.size() << ", "
        << reachable << " reached from the core.\n";
    for (const Island& island : figures.islands) {
      WriteWrapped(out,
                   island.reachable ? "  reached:  " : "  unreached:", ListWords(island.sectors));
    }
  }
  if (count == 0) return;
  out << "Warps: [G] the gate, S> one way out, <S one way in, S? unexplored.\n";
  for (const Bubble& bubble : figures.bubbles) WriteBubbleText(bubble, universe, out);
}

void AddBubblesCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<BubblesOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "bubbles", "Pockets of sectors behind one gate sector, with their doors.",
      "bubbles DATABASE [--min-size N] [--max-size N] [--nested] [--json]");
  command->add_option("--min-size", options->minSize, "the fewest sectors (default 2)")
      ->transform(CountCheck());
  command->add_option("--max-size", options->maxSize, "the most sectors (default 0: no limit)")
      ->transform(CountCheck());
  command->add_flag("--nested", options->nested, "list the bubbles inside bubbles too");
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerBubbles(*options, question);
  });
}

}  // namespace halcyra
