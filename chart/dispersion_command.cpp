// dispersion DATABASE SECTOR: how many sectors lie at each distance from
// SECTOR, warps taken either way, as menu item S of halcyra counts them.
#include <cstdio>
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "console/console.h"
#include "routes/search_notes.h"
#include "routes/stellar_dispersion.h"

namespace halcyra {

namespace {

struct DispersionOptions {
  SectorNumber from = 0;
};

int AnswerDispersion(const DispersionOptions& options, const ChartQuestion& question) {
  CountedSearchNotes notes;
  auto table = std::make_unique<DistanceTable>();
  const Dispersion figures = ComputeDispersion(notes, question.universe, options.from, *table);
  const long long average = AverageHundredths(figures);
  const long long queueFull = notes.queueFull;

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "from");
    JsonNumber(json, options.from);
    JsonKey(json, "by_distance");
    JsonBeginArray(json, JsonLayout::Line);
    for (const std::int16_t count : figures.buckets) JsonNumber(json, count);
    JsonEnd(json);
    JsonKey(json, "far");
    JsonNumber(json, figures.far);
    JsonKey(json, "unreachable");
    JsonNumber(json, figures.unreachable);
    JsonKey(json, "reached");
    JsonNumber(json, figures.reached);
    JsonKey(json, "average");
    JsonHundredths(json, average);
    JsonKey(json, "queue_full");
    JsonNumber(json, queueFull);
    JsonEnd(json);
    WriteJson(question.out, json);
    return ChartExitAnswered;
  }
  std::ostream& out = question.out;
  out << "Stellar dispersion from " << options.from << ", warps taken either way:\n";
  out << "Distance  Sectors\n";
  int last = DispersionBuckets - 1;
  while (last > 0 && figures.buckets[last] == 0) --last;
  for (int distance = 0; distance <= last; ++distance) {
    char row[32];
    std::snprintf(row, sizeof row, "%8d %8d\n", distance, figures.buckets[distance]);
    out << row;
  }
  if (figures.far > 0) {
    out << DispersionBuckets << " or more warps away: " << figures.far << '\n';
  }
  out << "Explored sectors not reached: " << figures.unreachable << '\n';
  out << "Average distance of the " << figures.reached
      << " sectors reached: " << TextOf(HundredthsText(average)) << '\n';
  WriteQueueFullNote(out, queueFull);
  return ChartExitAnswered;
}

}  // namespace

void AddDispersionCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<DispersionOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "dispersion",
      "Stellar dispersion: how many sectors lie at each distance from SECTOR, warps taken "
      "either way, how many explored sectors cannot be reached, and the average distance.",
      "dispersion DATABASE SECTOR [--json]");
  command->add_option("SECTOR", options->from, "the sector the distances are counted from")
      ->required()
      ->transform(SectorNumberCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerDispersion(*options, question);
  });
}

}  // namespace halcyra
