/*
 * Puts a set of sector conditions into words or JSON and lists the sectors found for them. A
 * condition counts as asked when its field leaves its neutral value: AnyPortClass, zero for goods,
 * a negative minimum amount, false for a flag, no value for the note. SingleConditionText,
 * ConditionsText and WriteConditionsJson each repeat these tests, so a new condition must be added
 * to all three.
 */
#include "chart/writers/find_answers.h"

#include <vector>

#include "chart/figures/figure_tools.h"

namespace halcyra {

namespace {

// The words nearest has always used for its one condition, or nothing when
// conditions ask for more, or another, condition.
std::string SingleConditionText(const SectorConditions& c) {
  // Each comparison or flag adds 0 or 1, which makes the sum the number of conditions asked.
  // Buying F together with fighters gives 2, so the short wording is refused and ConditionsText
  // joins clauses.
  const int asked = (c.portClass != AnyPortClass) + (c.buys != 0) + (c.sells != 0) +
                    (c.minAmount >= 0) + c.unexplored + c.starDock + c.deadEnd + c.fighters +
                    c.lane + c.note.has_value();
  if (asked != 1) return {};
  if (c.portClass != AnyPortClass)
    return "ports of class " + std::string(PortClassName(c.portClass));
  if (c.buys) return "ports that buy " + GoodsText(c.buys);
  if (c.sells) return "ports that sell " + GoodsText(c.sells);
  if (c.unexplored) return "unexplored sectors";
  if (c.starDock) return "the Star Dock";
  // A lone minimum amount, dead end, fighters, lane or note has no short wording; the empty result
  // sends the caller on to "sectors that are dead ends" and the like.
  return {};
}

}  // namespace

std::string ConditionsText(const SectorConditions& c) {
  std::string single = SingleConditionText(c);
  if (!single.empty()) return single;
  std::vector<std::string> parts;
  if (c.portClass != AnyPortClass) {
    parts.push_back("are ports of class " + std::string(PortClassName(c.portClass)));
  }
  if (c.buys) parts.push_back("buy " + GoodsText(c.buys));
  if (c.sells) parts.push_back("sell " + GoodsText(c.sells));
  // Zero is a real minimum here, only a negative value means not asked. The clause must follow the
  // buy and sell clauses, as "those goods" points back to them.
  if (c.minAmount >= 0) {
    parts.push_back("have at least " + std::to_string(c.minAmount) + " of each of those goods");
  }
  if (c.unexplored) parts.emplace_back("are unexplored");
  if (c.starDock) parts.emplace_back("hold the Star Dock");
  if (c.deadEnd) parts.emplace_back("are dead ends");
  if (c.fighters) parts.emplace_back("have fighters");
  if (c.lane) parts.emplace_back("lie on a major space lane");
  if (c.note) parts.push_back("have a note containing \"" + *c.note + "\"");
  std::string text = "sectors that";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Three parts become "sectors that buy F, are dead ends and have fighters". The test for the
    // first part comes first because a single part is also the last one and would otherwise get "
    // and ".
    text += i == 0 ? " " : i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

void WriteConditionsJson(JsonOutput& json, const SectorConditions& c) {
  JsonBeginObject(json, JsonLayout::Line);
  if (c.portClass != AnyPortClass) {
    JsonKey(json, "port");
    JsonString(json, PortClassName(c.portClass));
  }
  if (c.buys) {
    JsonKey(json, "buys");
    JsonString(json, GoodsText(c.buys));
  }
  if (c.sells) {
    JsonKey(json, "sells");
    JsonString(json, GoodsText(c.sells));
  }
  if (c.minAmount >= 0) {
    JsonKey(json, "min_amount");
    JsonNumber(json, c.minAmount);
  }
  const std::pair<const char*, bool> flags[] = {{"unexplored", c.unexplored},
                                                {"star_dock", c.starDock},
                                                {"dead_end", c.deadEnd},
                                                {"fighters", c.fighters},
                                                {"lane", c.lane}};
  for (const auto& [key, asked] : flags) {
    // A flag that was not asked is left out rather than written as false, so a missing member
    // means no condition.
    if (!asked) continue;
    JsonKey(json, key);
    JsonBool(json, true);
  }
  if (c.note) {
    JsonKey(json, "note");
    JsonString(json, *c.note);
  }
  JsonEnd(json);
}

void WriteFindJson(const FindFigures& figures, std::ostream& out) {
  JsonOutput json;
  // A rough reserve that spares regrowth; longer descriptions still fit, as the text can grow.
  json.text.reserve(64 + 80 * figures.sectors.size());
  JsonBeginObject(json);
  JsonKey(json, "match");
  WriteConditionsJson(json, figures.conditions);
  JsonKey(json, "found");
  JsonNumber(json, static_cast<long long>(figures.sectors.size()));
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const FoundSector& found : figures.sectors) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, found.sector);
    JsonKey(json, "description");
    JsonString(json, found.description);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteFindText(const FindFigures& figures, std::ostream& out) {
  out << "Sectors found, " << ConditionsText(figures.conditions) << ": ";
  if (figures.sectors.empty()) {
    out << "none.\n";
    return;
  }
  out << figures.sectors.size() << '\n';
  for (const FoundSector& found : figures.sectors) out << found.description << '\n';
}

}  // namespace halcyra
