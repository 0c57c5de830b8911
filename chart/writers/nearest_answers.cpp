/*
 * Writes the answer of the nearest search as a JSON document or as a text table. Both forms take
 * the rows in the order the figures hold them and compare nothing themselves. The text form builds
 * each line from fixed columns and a trading part that TradingText may leave empty.
 */
#include "chart/writers/nearest_answers.h"

#include <string>

#include "chart/figures/figure_tools.h"
#include "chart/writers/chart_json.h"
#include "chart/writers/find_answers.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// With a record, each good gives a piece like "F:   1500  80%", two spaces apart.
std::string TradingText(const NearestRow& row) {
  // These two cases have no trading to show, so they must be ruled out before a missing record is
  // reported as such.
  if (row.portClass == NoPort || row.portClass == SpecialPortClass) return {};
  if (!row.trading) return "no port record";
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    char piece[32];
    std::snprintf(piece, sizeof piece, "%s%c: %6d %3d%%", good ? "  " : "", GoodLetters[good],
                  row.trading->amounts[good], row.trading->percents[good]);
    text += piece;
  }
  return text;
}

}  // namespace

void WriteNearestJson(const NearestFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "from");
  JsonNumber(json, figures.from);
  JsonKey(json, "match");
  WriteConditionsJson(json, figures.conditions);
  JsonKey(json, "avoid");
  WriteSectorList(json, figures.avoid);
  JsonKey(json, "limit");
  JsonNumber(json, figures.limit);
  JsonKey(json, "found");
  JsonNumber(json, figures.found);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const NearestRow& row : figures.rows) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, row.sector);
    JsonKey(json, "length");
    JsonNumber(json, row.length);
    JsonKey(json, "port_class");
    JsonPortClass(json, row.portClass);
    JsonKey(json, "trading");
    JsonTrading(json, PortOrNull(row.trading));
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteNearestText(const NearestFigures& figures, std::ostream& out) {
  std::string avoiding;  // ", avoiding 3, 17", or nothing
  if (!figures.avoid.empty()) avoiding.append(",").append(AvoidedText(figures.avoid));
  // found decides this, not the rows, and the return keeps the table heading from standing over
  // nothing.
  if (figures.found == 0) {
    out << "Nearest to " << figures.from << ", " << ConditionsText(figures.conditions) << avoiding
        << ": none with a known course.\n";
    return;
  }
  const auto shown = static_cast<int>(figures.rows.size());
  out << "Nearest to " << figures.from << ", " << ConditionsText(figures.conditions) << avoiding;
  // The count is added only when rows were left out, for instance " (10 of 42)".
  if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
  out << ":\nLength  Sector  Class  Trading\n";
  for (const NearestRow& row : figures.rows) {
    char columns[64];
    // The temporary string lives until snprintf returns, so the pointer from c_str() holds for the
    // call.
    std::snprintf(
        columns, sizeof columns, "%6d  %6d  %-5s", row.length, row.sector,
        row.portClass == NoPort ? "-" : std::string(PortClassName(row.portClass)).c_str());
    std::string line = columns;
    const std::string trading = TradingText(row);
    // The gap is added only with a trading text. The class column is padded to five characters, so
    // the line is then stripped of trailing spaces.
    if (!trading.empty()) line += "  " + trading;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

}  // namespace halcyra
