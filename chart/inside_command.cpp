// inside DATABASE --border LIST --inside SECTOR: the sectors inside a border
// held by force, flooded from one sector inside it against the warps, as
// menu item C of halcyra finds them, run to its end.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "routes/controlled_sectors.h"
#include "routes/search_notes.h"

namespace halcyra {

namespace {

struct InsideOptions {
  std::string border;
  SectorNumber inside = 0;
};

// Marks the sectors of "3,17,250" in border; an empty text is an empty
// border. Returns false, with the item in bad, when an item is not a sector
// number.
bool ParseBorder(std::string_view list, bool (&border)[MaxSector + 1], std::string& bad) {
  for (bool& named : border) named = false;
  if (list.empty()) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(start, comma - start);
    SectorNumber sector = 0;
    if (!ParseSectorNumber(item, sector)) {
      bad = item;
      return false;
    }
    border[sector] = true;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

int AnswerInside(const InsideOptions& options, const ChartQuestion& question) {
  const Universe& universe = question.universe;
  bool border[MaxSector + 1];
  std::string bad;  // the list was checked when it was read
  ParseBorder(options.border, border, bad);
  auto control = std::make_unique<ControlTable>();
  ResetControl(universe, *control);
  for (int s = 1; s <= MaxSector; ++s) {
    if (border[s]) control->roles[s] = SectorControl::Border;
  }
  CountedSearchNotes notes;
  auto area = std::make_unique<ControlledArea>();
  FloodToTheEnd(notes, universe, *control, options.inside, *area);
  const long long queueFull = notes.queueFull;

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "inside");
    JsonNumber(json, options.inside);
    JsonKey(json, "border");
    JsonBeginArray(json, JsonLayout::Line);
    for (int s = 1; s <= MaxSector; ++s) {
      if (border[s]) JsonNumber(json, s);
    }
    JsonEnd(json);
    JsonKey(json, "controlled");
    JsonNumber(json, area->count);
    JsonKey(json, "sectors");
    JsonBeginArray(json);
    for (int k = 0; k < area->count; ++k) {
      JsonBeginObject(json, JsonLayout::Line);
      JsonKey(json, "sector");
      JsonNumber(json, area->cells[k].sector);
      JsonKey(json, "into");
      JsonNumber(json, area->cells[k].into);
      JsonEnd(json);
    }
    JsonEnd(json);
    JsonKey(json, "space_lane");
    JsonSectorOrNull(json, area->spaceLane);
    JsonKey(json, "unexplored_border");
    JsonSectors(json, area->unexplored, area->unexploredCount);
    JsonKey(json, "queue_full");
    JsonNumber(json, queueFull);
    JsonEnd(json);
    WriteJson(question.out, json);
    return ChartExitAnswered;
  }
  std::ostream& out = question.out;
  out << "Controlled sectors";
  bool any = false;
  for (int s = 1; s <= MaxSector; ++s) {
    if (!border[s]) continue;
    out << (any ? ", " : " inside the border ") << s;
    any = true;
  }
  if (!any) out << " with no border";
  out << ", flooded from " << options.inside << ": " << area->count << '\n';
  out << "Each with the controlled sector its warp leads into, in the order taken in:\n";
  for (int k = 0; k < area->count; ++k) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%9d->%5d", area->cells[k].sector, area->cells[k].into);
    out << cell << ((k + 1) % 5 == 0 || k + 1 == area->count ? "\n" : "");
  }
  if (area->spaceLane != 0) {
    out << "The flood stopped at sector " << area->spaceLane
        << ": it lies on a major space lane and cannot be controlled.\n";
  }
  if (area->unexploredCount == 0) {
    out << "No unexplored sector lies on the border.\n";
  } else {
    out << "Unexplored sectors on the border, once for each warp into them:";
    for (int k = 0; k < area->unexploredCount; ++k) out << ' ' << area->unexplored[k];
    out << '\n';
  }
  WriteQueueFullNote(out, queueFull);
  return ChartExitAnswered;
}

}  // namespace

void AddInsideCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<InsideOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "inside",
      "Controlled sector status: the sectors from which known warps lead to the inside sector "
      "without passing the border, and the unexplored sectors on the border.",
      "inside DATABASE --border LIST --inside SECTOR [--json]");
  command
      ->add_option("--border", options->border,
                   "comma-separated border sectors held by force (an empty list: none)")
      ->required()
      ->check(CLI::Validator(
          [](std::string& list) {
            bool border[MaxSector + 1];
            std::string bad;
            if (ParseBorder(list, border, bad)) return std::string();
            return "'" + bad + "' is not a sector number (1 to " + std::to_string(MaxSector) + ")";
          },
          "LIST", "sector list"));
  command->add_option("--inside", options->inside, "one sector inside the border")
      ->required()
      ->transform(SectorNumberCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerInside(*options, question);
  });
}

}  // namespace halcyra
