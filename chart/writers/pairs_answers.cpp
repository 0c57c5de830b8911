/*
 * Writes the trade pairs answer as a JSON document or as a text table. Two optional parts of the
 * figures, reach and perWarp, steer both forms: they decide which keys, columns and phrases
 * appear. WritePairsText builds the phrase about the range once and then either hands the whole
 * answer to WritePerWarpText or writes the table by amounts itself. The rows are written in the
 * order given, so the wording about what comes first describes a sorting already done.
 */
#include "chart/writers/pairs_answers.h"

#include <cstdio>
#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// Each bit of goods selects the good with the same index: goods = 3 writes goods 0 and 1. The
// array is written even when no bit is set.
void WriteLegJson(JsonOutput& json, const TradePair& pair, GoodsSet goods) {
  JsonBeginArray(json, JsonLayout::Line);
  for (int good = 0; good < GoodsCount; ++good) {
    if (!(goods & (1 << good))) continue;
    JsonBeginObject(json);
    JsonKey(json, "good");
    JsonString(json, std::string_view(&GoodLetters[good], 1));
    JsonKey(json, "amount");
    JsonNumber(json, pair.traded[good]);
    JsonEnd(json);
  }
  JsonEnd(json);
}

void WriteLoadJson(JsonOutput& json, int good, std::int32_t units) {
  // An empty way becomes null, and the early return keeps NoGood from being used as an index.
  if (good == NoGood) {
    JsonNull(json);
    return;
  }
  JsonBeginObject(json);
  JsonKey(json, "good");
  JsonString(json, std::string_view(&GoodLetters[good], 1));
  JsonKey(json, "units");
  JsonNumber(json, units);
  JsonEnd(json);
}

// The units a pair carries: amounts of goods, not prices.
void WriteCargoJson(JsonOutput& json, const PairCargo& cargo) {
  // Each way holds one good at most, so out and back are single loads and not arrays as the legs
  // are.
  JsonBeginObject(json);
  JsonKey(json, "out");
  WriteLoadJson(json, cargo.outGood, cargo.outUnits);
  JsonKey(json, "back");
  WriteLoadJson(json, cargo.backGood, cargo.backUnits);
  JsonKey(json, "units");
  JsonNumber(json, cargo.units);
  JsonKey(json, "warps");
  JsonNumber(json, cargo.warps);
  JsonKey(json, "units_per_warp");
  JsonHundredths(json, HundredthsPerWarp(cargo));
  JsonEnd(json);
}

// The units per warp, to two decimals.
std::string PerWarpText(const PairCargo& cargo) {
  // Splits whole hundredths into two parts: 1234 gives "12.34" and 205 gives "2.05", where %02lld
  // supplies the zero that would otherwise be lost. This relies on a value that is not negative,
  // since the remainder would carry a sign of its own.
  const long long hundredths = HundredthsPerWarp(cargo);
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return text;
}

// "F    50", or "-" when nothing is carried that way.
std::string LoadText(int good, std::int32_t units) {
  if (good == NoGood) return "-";
  char text[16];
  // The buffer holds any 32-bit number: a letter, a space, at most 11 characters and the
  // terminator make 14.
  std::snprintf(text, sizeof text, "%c %5d", GoodLetters[good], units);
  return text;
}

// pairs --sort per-warp: the units carried per warp, the best first.
void WritePerWarpText(const PairsFigures& figures, const std::string& near, std::ostream& out) {
  // figures.perWarp must be set, as it is read here without a test; WritePairsText calls this only
  // then. reach may be absent, which drops the trips and the Reach column.
  const std::optional<PairsReach>& reach = figures.reach;
  std::string asked = " with " + std::to_string(figures.perWarp->holds) + " holds";
  if (reach) asked += ", " + std::to_string(figures.perWarp->trips) + " round trips once reached";
  if (figures.found == 0) {
    out << "No trade pairs";
    // The minimum is mentioned only when one was asked for, as 0 excludes nothing.
    if (figures.minAmount > 0) out << " trading at least " << figures.minAmount;
    out << near << ".\n";
    return;
  }
  const auto shown = static_cast<int>(figures.rows.size());
  out << "Trade pairs" << near << ", by the units carried per warp" << asked << ", the best first";
  // Tells the reader that rows were left out; a complete list gets no such remark.
  if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
  out << ":\n" << (reach ? "Reach  " : "") << "Per warp   Pair         Classes  Out      Back\n";
  for (const PairRow& row : figures.rows) {
    const TradePair& pair = row.pair;
    char columns[112];
    // The strings made in the arguments last until snprintf has returned, so their c_str()
    // pointers hold. The widths match the heading above, and a change to one needs the other
    // changed too.
    std::snprintf(columns, sizeof columns, "%8s  %4d <> %-4d  %s %s  %-7s  %s",
                  PerWarpText(row.cargo).c_str(), pair.first, pair.second,
                  std::string(PortClassName(row.firstClass)).c_str(),
                  std::string(PortClassName(row.secondClass)).c_str(),
                  LoadText(row.cargo.outGood, row.cargo.outUnits).c_str(),
                  LoadText(row.cargo.backGood, row.cargo.backUnits).c_str());
    // The reach goes to the stream before the other columns, so it leads the line. Its five digits
    // and two spaces take the same seven characters as the "Reach  " heading.
    if (reach) {
      char column[16];
      std::snprintf(column, sizeof column, "%5d  ", row.reach);
      out << column;
    }
    out << columns << '\n';
  }
}

void WritePortJson(JsonOutput& json, SectorNumber sector, int portClass) {
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sector");
  JsonNumber(json, sector);
  JsonKey(json, "port_class");
  JsonPortClass(json, portClass);
  JsonEnd(json);
}

// Gives the goods of one leg side by side, such as "F  1500  O    20", or an empty string for an
// empty set.
std::string LegText(const TradePair& pair, GoodsSet goods) {
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    if (!(goods & (1 << good))) continue;
    char piece[16];
    // The gap depends on whether any text is there yet, not on the index, because the first good
    // may have been skipped: with goods = 6 the first piece comes from good 1 and must not start
    // with spaces. The 16 bytes just fit two spaces, a letter, a space, an 11-character number and
    // the terminator.
    std::snprintf(piece, sizeof piece, "%s%c %5d", text.empty() ? "" : "  ", GoodLetters[good],
                  pair.traded[good]);
    text += piece;
  }
  return text;
}

}  // namespace

// The keys before found repeat the question and those after it hold the answer. The parts from
// reach and perWarp are left out altogether when absent, not written as null.
void WritePairsJson(const PairsFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "min_amount");
  JsonNumber(json, figures.minAmount);
  JsonKey(json, "limit");
  JsonNumber(json, figures.limit);
  if (figures.reach) {
    JsonKey(json, "from");
    JsonNumber(json, figures.reach->from);
    JsonKey(json, "within");
    // Below zero stands for a search without a bound, so a negative number does not appear in the
    // document.
    if (figures.reach->within < 0) {
      JsonNull(json);
    } else {
      JsonNumber(json, figures.reach->within);
    }
    JsonKey(json, "sort");
    JsonString(json, figures.reach->ranking == PairRanking::Reach     ? "reach"
                     : figures.reach->ranking == PairRanking::PerWarp ? "per-warp"
                                                                      : "amount");
    JsonKey(json, "avoid");
    WriteSectorList(json, figures.reach->avoid);
  }
  if (figures.perWarp) {
    // sort must be written once: the reach block has done so if there is one, and otherwise this
    // is the place for it.
    if (!figures.reach) {
      JsonKey(json, "sort");
      JsonString(json, "per-warp");
    }
    JsonKey(json, "holds");
    JsonNumber(json, figures.perWarp->holds);
    if (figures.reach) {
      JsonKey(json, "trips");
      JsonNumber(json, figures.perWarp->trips);
    }
  }
  JsonKey(json, "found");
  JsonNumber(json, figures.found);
  JsonKey(json, "pairs");
  JsonBeginArray(json);
  for (const PairRow& row : figures.rows) {
    const TradePair& pair = row.pair;
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "amount");
    JsonNumber(json, pair.amount);
    // The same tests as in the head of the document, so a row has a reach or a cargo exactly when
    // the head has the keys that explain it.
    if (figures.reach) {
      JsonKey(json, "reach");
      JsonNumber(json, row.reach);
    }
    JsonKey(json, "first");
    WritePortJson(json, pair.first, row.firstClass);
    JsonKey(json, "second");
    WritePortJson(json, pair.second, row.secondClass);
    JsonKey(json, "first_sells");
    WriteLegJson(json, pair, pair.firstSells);
    JsonKey(json, "second_sells");
    WriteLegJson(json, pair, pair.secondSells);
    if (figures.perWarp) {
      JsonKey(json, "cargo");
      WriteCargoJson(json, row.cargo);
    }
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WritePairsText(const PairsFigures& figures, std::ostream& out) {
  const std::optional<PairsReach>& reach = figures.reach;
  std::string near;
  if (reach) {
    // Without a bound this reads " within reach of 12"; with one, the length stands between
    // "within" and "of". The leading space lets the phrase follow "Trade pairs" directly, and an
    // empty phrase leaves no gap.
    near = reach->within < 0
               ? " within reach of " + std::to_string(reach->from)
               : " within " + LengthText(reach->within) + " of " + std::to_string(reach->from);
    near += AvoidedText(reach->avoid);
  }
  // This comes before the empty case, because WritePerWarpText writes its own message when nothing
  // was found.
  if (figures.perWarp) {
    WritePerWarpText(figures, near, out);
    return;
  }
  if (figures.found == 0) {
    out << "No trade pairs";
    if (figures.minAmount > 0) out << " trading at least " << figures.minAmount;
    out << near << ".\n";
    return;
  }
  const auto shown = static_cast<int>(figures.rows.size());
  // Only a ranking by reach puts the nearest first; without a reach the list is announced as the
  // best first.
  out << "Trade pairs" << near
      << (reach && reach->ranking == PairRanking::Reach ? ", the nearest first"
                                                        : ", the best first");
  if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
  out << ":\n"
      << (reach ? "Reach  " : "")
      << "Amount   Pair         Classes  First sells        Second sells\n";
  for (const PairRow& row : figures.rows) {
    const TradePair& pair = row.pair;
    char columns[96];
    // The first leg is padded to 17 characters, which covers two goods of up to five digits: 7 + 2
    // + 7 = 16. The second leg ends the line and needs no padding.
    std::snprintf(columns, sizeof columns, "%6d  %4d <> %-4d  %s %s  %-17s  %s", pair.amount,
                  pair.first, pair.second, std::string(PortClassName(row.firstClass)).c_str(),
                  std::string(PortClassName(row.secondClass)).c_str(),
                  LegText(pair, pair.firstSells).c_str(), LegText(pair, pair.secondSells).c_str());
    // As the heading has its Reach column under the same condition, the columns stay in line in
    // both cases.
    if (reach) {
      char column[16];
      std::snprintf(column, sizeof column, "%5d  ", row.reach);
      out << column;
    }
    out << columns << '\n';
  }
}

}  // namespace halcyra
