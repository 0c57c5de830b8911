// bottlenecks DATABASE [--min-depth N]: the bottle of every dead end, where
// it opens out and its length, as menu item B of halcyra finds them.
#include <cstdio>
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "routes/bottlenecks.h"

namespace halcyra {

namespace {

struct BottlenecksOptions {
  int minDepth = 1;
};

int CountBottles(const BottleFigures& figures) {
  int count = 0;
  for (int length = 1; length <= BottleLengthBuckets; ++length) count += figures.counters[length];
  return count;
}

int AnswerBottlenecks(const BottlenecksOptions& options, const ChartQuestion& question) {
  auto figures = std::make_unique<BottleFigures>();
  ComputeBottles(question.universe, options.minDepth, *figures);
  const int deadEnds = CountBottles(*figures);

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "min_depth");
    JsonNumber(json, options.minDepth);
    JsonKey(json, "dead_ends");
    JsonNumber(json, deadEnds);
    JsonKey(json, "bottles");
    JsonBeginArray(json);
    for (int k = 0; k < figures->listedCount; ++k) {
      const Bottle& bottle = figures->listed[k];
      JsonBeginObject(json, JsonLayout::Line);
      JsonKey(json, "dead_end");
      JsonNumber(json, bottle.deadEnd);
      JsonKey(json, "end");
      JsonNumber(json, bottle.end);
      JsonKey(json, "length");
      JsonNumber(json, bottle.length);
      JsonEnd(json);
    }
    JsonEnd(json);
    JsonKey(json, "lengths");
    JsonBeginArray(json, JsonLayout::Line);
    for (int length = 1; length <= BottleLengthBuckets; ++length) {
      JsonNumber(json, figures->counters[length]);
    }
    JsonEnd(json);
    JsonKey(json, "longest");
    JsonNumber(json, figures->longest);
    JsonEnd(json);
    WriteJson(question.out, json);
    return deadEnds > 0 ? ChartExitAnswered : ChartExitNothing;
  }
  std::ostream& out = question.out;
  if (deadEnds == 0) {
    out << "No dead ends.\n";
    return ChartExitNothing;
  }
  out << "Bottles of the " << deadEnds << (deadEnds == 1 ? " dead end" : " dead ends")
      << "; the longest is " << figures->longest << " long.\n";
  if (figures->listedCount == 0) {
    out << "None is " << options.minDepth << " or more long.\n";
  } else {
    out << (options.minDepth > 1 ? "Those " + std::to_string(options.minDepth) + " or more long:\n"
                                 : std::string())
        << "Dead end  Ends at  Length\n";
    for (int k = 0; k < figures->listedCount; ++k) {
      const Bottle& bottle = figures->listed[k];
      char row[48];
      std::snprintf(row, sizeof row, "%8d %8d %7d\n", bottle.deadEnd, bottle.end, bottle.length);
      out << row;
    }
  }
  out << "Bottle lengths:";
  for (int length = 1; length <= BottleLengthBuckets; ++length) {
    out << "  " << length << (length == BottleLengthBuckets ? " or more: " : ": ")
        << figures->counters[length];
  }
  out << '\n';
  return ChartExitAnswered;
}

}  // namespace

void AddBottlenecksCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<BottlenecksOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "bottlenecks",
      "Bottleneck analysis: for every dead end, the narrow stretch every way out of it must "
      "pass, where it opens out and its length.",
      "bottlenecks DATABASE [--min-depth N] [--json]");
  command
      ->add_option("--min-depth", options->minDepth,
                   "list only the bottles at least N long (default 1: all); the lengths "
                   "count every bottle")
      ->transform(CountCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerBottlenecks(*options, question);
  });
}

}  // namespace halcyra
