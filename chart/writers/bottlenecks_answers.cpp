/*
 * Turns the finished figures of the bottlenecks command into its two answers. The JSON answer has
 * the same keys whatever the figures hold, with an empty array when no bottle is listed. The text
 * answer stops after one line when there are no dead ends; otherwise it gives a summary, the
 * listed bottles and the counts by length.
 */
#include "chart/writers/bottlenecks_answers.h"

#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

void WriteBottlenecksJson(const BottlenecksFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "min_depth");
  JsonNumber(json, figures.minDepth);
  JsonKey(json, "dead_ends");
  JsonNumber(json, figures.deadEnds);
  JsonKey(json, "bottles");
  JsonBeginArray(json);
  for (const Bottle& bottle : figures.listed) {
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
  // Counters are indexed by length from 1, so position 0 of the array stands for length 1; the
  // last one also takes in the longer bottles.
  for (int length = 1; length <= BottleLengthBuckets; ++length) {
    JsonNumber(json, figures.counters[length]);
  }
  JsonEnd(json);
  JsonKey(json, "longest");
  JsonNumber(json, figures.longest);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteBottlenecksText(const BottlenecksFigures& figures, std::ostream& out) {
  if (figures.deadEnds == 0) {
    out << "No dead ends.\n";
    return;
  }
  out << "Bottles of the " << figures.deadEnds
      << (figures.deadEnds == 1 ? " dead end" : " dead ends") << "; the longest is "
      << figures.longest << " long.\n";
  // There are dead ends but no listed bottle, so this line replaces the table; the counts by
  // length still follow.
  if (figures.listed.empty()) {
    out << "None is " << figures.minDepth << " or more long.\n";
  } else {
    out << (figures.minDepth > 1 ? "Those " + std::to_string(figures.minDepth) + " or more long:\n"
                                 : std::string())
        << "Dead end  Ends at  Length\n";
    for (const Bottle& bottle : figures.listed) {
      char row[48];
      // Three ints of at most 11 characters, two blanks, the line end and the closing zero come to
      // 37, within the 48 of row.
      std::snprintf(row, sizeof row, "%8d %8d %7d\n", bottle.deadEnd, bottle.end, bottle.length);
      out << row;
    }
  }
  out << "Bottle lengths:";
  for (int length = 1; length <= BottleLengthBuckets; ++length) {
    out << "  " << length << (length == BottleLengthBuckets ? " or more: " : ": ")
        << figures.counters[length];
  }
  out << '\n';
}

}  // namespace halcyra
