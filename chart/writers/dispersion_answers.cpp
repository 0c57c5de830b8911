/*
 * Writes how many sectors lie at each distance from a start sector, as JSON or as a text table.
 * Both answers use the same ready figures, but the JSON lists every bucket while the text drops
 * the empty ones at the end.
 */
#include "chart/writers/dispersion_answers.h"

#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// The two-digit padding keeps the zero: 305 splits into 3 and 5 and gives "3.05", not "3.5".
// Expects zero or more, as a negative remainder would bring its own minus sign.
std::string HundredthsText(long long hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return text;
}

}  // namespace

void WriteDispersionJson(const DispersionFigures& figures, std::ostream& out) {
  const Dispersion& dispersion = figures.dispersion;
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "from");
  JsonNumber(json, figures.from);
  JsonKey(json, "by_distance");
  JsonBeginArray(json, JsonLayout::Line);
  for (const int count : dispersion.buckets) JsonNumber(json, count);
  JsonEnd(json);
  JsonKey(json, "far");
  JsonNumber(json, dispersion.far);
  JsonKey(json, "unreachable");
  JsonNumber(json, dispersion.unreachable);
  JsonKey(json, "reached");
  JsonNumber(json, dispersion.reached);
  JsonKey(json, "average");
  JsonHundredths(json, figures.average);
  JsonKey(json, "queue_full");
  JsonNumber(json, figures.queueFull);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteDispersionText(const DispersionFigures& figures, std::ostream& out) {
  const Dispersion& dispersion = figures.dispersion;
  out << "Stellar dispersion from " << figures.from << ", warps taken either way:\n";
  out << "Distance  Sectors\n";
  // Finds the last bucket worth a row. Counts of 1, 4, 0, 2 and then zeros stop at distance 3,
  // keeping the empty row in between; distance 0 always gets its row.
  int last = DispersionBuckets - 1;
  while (last > 0 && dispersion.buckets[last] == 0) --last;
  for (int distance = 0; distance <= last; ++distance) {
    char row[32];
    std::snprintf(row, sizeof row, "%8d %8d\n", distance, dispersion.buckets[distance]);
    out << row;
  }
  if (dispersion.far > 0) {
    out << DispersionBuckets << " or more warps away: " << dispersion.far << '\n';
  }
  out << "Explored sectors not reached: " << dispersion.unreachable << '\n';
  out << "Average distance of the " << dispersion.reached
      << " sectors reached: " << HundredthsText(figures.average) << '\n';
  WriteQueueFullNote(out, figures.queueFull);
}

}  // namespace halcyra
