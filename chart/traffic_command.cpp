// traffic DATABASE [--weights ports|uniform] [--limit N]: the busiest
// sectors of the routes between explored sectors, with their totals, as
// menu item T of halcyra ranks them.
#include <cstdio>
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "routes/search_notes.h"
#include "traffic/traffic_model.h"

namespace halcyra {

namespace {

constexpr int DefaultLimit = 20;

struct TrafficOptions {
  std::string weights = "ports";
  int limit = DefaultLimit;
};

int AnswerTraffic(const TrafficOptions& options, const ChartQuestion& question) {
  const bool ports = options.weights == "ports";
  CountedSearchNotes notes;
  auto model = std::make_unique<TrafficModel>();
  ComputeTraffic(notes, question.universe,
                 ports ? TrafficWeights::PortHeavy : TrafficWeights::Uniform, *model);
  auto ranking = std::make_unique<TrafficRanking>();
  RankTraffic(*model, *ranking);
  const int found = ranking->count;
  const int shown = ShownCount(options.limit, found);
  const long long queueFull = notes.queueFull;

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "weights");
    JsonString(json, options.weights);
    JsonKey(json, "limit");
    JsonNumber(json, options.limit);
    JsonKey(json, "found");
    JsonNumber(json, found);
    JsonKey(json, "sectors");
    JsonBeginArray(json);
    for (int k = 0; k < shown; ++k) {
      const SectorNumber sector = ranking->sectors[k];
      JsonBeginObject(json, JsonLayout::Line);
      JsonKey(json, "sector");
      JsonNumber(json, sector);
      JsonKey(json, "total");
      JsonNumber(json, static_cast<long long>(model->traffic[sector]));
      JsonEnd(json);
    }
    JsonEnd(json);
    JsonKey(json, "queue_full");
    JsonNumber(json, queueFull);
    JsonEnd(json);
    WriteJson(question.out, json);
    return found > 0 ? ChartExitAnswered : ChartExitNothing;
  }
  std::ostream& out = question.out;
  const char* const weighed = ports ? "port-heavy weights" : "uniform weights";
  if (found == 0) {
    out << "No sector has any traffic with " << weighed << ".\n";
  } else {
    out << "Traffic with " << weighed << ", the busiest first";
    if (shown < found) out << " (" << shown << " of " << found << ")";
    out << ":\nRank  Sector      Total\n";
    for (int k = 0; k < shown; ++k) {
      const SectorNumber sector = ranking->sectors[k];
      char row[48];
      std::snprintf(row, sizeof row, "%4d  %6d  %9lld\n", k + 1, sector,
                    static_cast<long long>(model->traffic[sector]));
      out << row;
    }
  }
  WriteQueueFullNote(out, queueFull);
  return found > 0 ? ChartExitAnswered : ChartExitNothing;
}

}  // namespace

void AddTrafficCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<TrafficOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "traffic",
      "Traffic area analysis: the sectors the most routes between explored sectors pass "
      "through, the busiest first, with their traffic totals.",
      "traffic DATABASE [--weights ports|uniform] [--limit N] [--json]");
  command
      ->add_option("--weights", options->weights,
                   "ports (the default: ports, sector 1 and the Star Dock weigh more) or "
                   "uniform (every sector alike)")
      ->check(CLI::IsMember({"ports", "uniform"}));
  command
      ->add_option("--limit", options->limit,
                   "most sectors shown (default " + std::to_string(DefaultLimit) + "; 0: all)")
      ->transform(CountCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerTraffic(*options, question);
  });
}

}  // namespace halcyra
