/*
 * Turns the figures of one traffic answer into a JSON document or a text table. The two writers
 * share no state, and each passes once over the rows in the order given without sorting or cutting
 * them, so the ranking and the limit must already be applied.
 */
#include "chart/writers/traffic_answers.h"

#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

void WriteTrafficJson(const TrafficFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "weights");
  JsonString(json, figures.weights);
  JsonKey(json, "limit");
  JsonNumber(json, figures.limit);
  JsonKey(json, "found");
  JsonNumber(json, figures.found);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const TrafficRow& row : figures.rows) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, row.sector);
    JsonKey(json, "total");
    JsonNumber(json, row.total);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "queue_full");
  JsonNumber(json, figures.queueFull);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteTrafficText(const TrafficFigures& figures, std::ostream& out) {
  const char* const weighed = figures.weights == "ports" ? "port-heavy weights" : "uniform weights";
  const auto shown = static_cast<int>(figures.rows.size());
  if (figures.found == 0) {
    out << "No sector has any traffic with " << weighed << ".\n";
  } else {
    out << "Traffic with " << weighed << ", the busiest first";
    // Fewer rows than sectors found means the list was cut: 10 rows of 340 found add " (10 of
    // 340)".
    if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
    out << ":\nRank  Sector      Total\n";
    for (int k = 0; k < shown; ++k) {
      // The widest row takes 10 + 2 + 11 + 2 + 20 characters and the line end, 46 in all, so 48
      // also holds the terminating null.
      char row[48];
      std::snprintf(row, sizeof row, "%4d  %6d  %9lld\n", k + 1, figures.rows[k].sector,
                    figures.rows[k].total);
      out << row;
    }
  }
  WriteQueueFullNote(out, figures.queueFull);
}

}  // namespace halcyra
