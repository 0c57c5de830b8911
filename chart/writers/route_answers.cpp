/*
 * Turns finished route figures into a JSON document or into lines of text. Both forms read one
 * RoutePlan, in which a leg holds no sectors itself but an index into the shared plan.sectors, and
 * NoLeg as a length stands for a missing course. The JSON side writes such gaps as null or an
 * empty array and carries on; the text side tests for them first and returns after saying what is
 * missing.
 */
#include "chart/writers/route_answers.h"

#include <string>

#include "chart/writers/chart_json.h"

namespace halcyra {

namespace {

void JsonIntegers(JsonOutput& json, const int* values, int count) {
  JsonBeginArray(json, JsonLayout::Line);
  for (int i = 0; i < count; ++i) JsonNumber(json, values[i]);
  JsonEnd(json);
}

void JsonLength(JsonOutput& json, int length) {
  if (length == NoLeg) {
    JsonNull(json);
  } else {
    JsonNumber(json, length);
  }
}

std::string WarpsText(int length) {
  return std::to_string(length) + (length == 1 ? " warp" : " warps");
}

// " avoiding 3, 17", or nothing without an avoid list.
std::string AvoidingText(const std::vector<SectorNumber>& avoided) {
  std::string text;
  for (const SectorNumber sector : avoided) {
    text += text.empty() ? " avoiding " : ", ";
    text += std::to_string(sector);
  }
  return text;
}

}  // namespace

void WriteRouteMembers(JsonOutput& json, const RouteFigures& figures) {
  const RoutePlan& plan = figures.plan;
  JsonKey(json, "stops");
  JsonIntegers(json, plan.stops.data(), static_cast<int>(plan.stops.size()));
  JsonKey(json, "length");
  JsonLength(json, plan.length);
  JsonKey(json, "legs");
  JsonBeginArray(json);
  for (const RouteLeg& leg : plan.legs) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "from");
    JsonNumber(json, leg.from);
    JsonKey(json, "to");
    JsonNumber(json, leg.to);
    JsonKey(json, "length");
    JsonLength(json, leg.length);
    JsonKey(json, "sectors");
    // A leg of n warps covers n + 1 sectors, both ends counted, so a length of 3 writes 4 numbers
    // starting at leg.first. NoLeg is tested first because it is no length to add 1 to.
    JsonIntegers(json, plan.sectors.data() + leg.first, leg.length == NoLeg ? 0 : leg.length + 1);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "best_order");
  JsonBool(json, figures.bestOrder);
  JsonKey(json, "back");
  JsonBool(json, figures.back);
  JsonKey(json, "avoid");
  JsonSectors(json, figures.avoid.data(), static_cast<int>(figures.avoid.size()));
}

void WriteRouteJson(const RouteFigures& figures, std::ostream& out) {
  const RoutePlan& plan = figures.plan;
  JsonOutput json;
  // An estimate that saves regrowing the text: 10 sectors and 2 legs reserve 64 + 8 * (10 + 16) =
  // 272 bytes.
  json.text.reserve(64 + 8 * (plan.sectors.size() + plan.legs.size() * 8));
  JsonBeginObject(json);
  WriteRouteMembers(json, figures);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteRouteText(const RouteFigures& figures, std::ostream& out) {
  const RoutePlan& plan = figures.plan;
  const std::string avoiding = AvoidingText(figures.avoid);
  // When the order was free, no single leg can be blamed, so the answer names a blocked stop, or
  // none if plan.blocked is 0.
  if (figures.bestOrder && plan.length == NoLeg) {
    out << "No route through ";
    for (std::size_t i = 0; i < plan.stops.size(); ++i) out << (i ? ", " : "") << plan.stops[i];
    out << (figures.back ? " and back" : "") << avoiding << ": ";
    if (plan.blocked == 0) {
      out << "no order of the stops has a known course for every leg.\n";
    } else if (plan.blockedInto) {
      out << "no known course to " << plan.blocked << " from another stop.\n";
    } else {
      out << "no known course from " << plan.blocked << " to another stop.\n";
    }
    return;
  }
  if (plan.length == NoLeg) {
    // In a fixed order each leg without a course gets its own line, numbered by its place among
    // all legs from 1.
    for (std::size_t i = 0; i < plan.legs.size(); ++i) {
      const RouteLeg& leg = plan.legs[i];
      if (leg.length != NoLeg) continue;
      out << "No known course for leg " << i + 1 << ", from " << leg.from << " to " << leg.to
          << avoiding << ".\n";
    }
    return;
  }
  out << "Route ";
  for (std::size_t i = 0; i < plan.stops.size(); ++i) out << (i ? " > " : "") << plan.stops[i];
  // The way back shows as the first stop repeated: stops 5 and 9 give "5 > 9 > 5".
  if (figures.back) out << " > " << plan.stops.front();
  out << avoiding << (figures.bestOrder ? ", in the best order" : "") << ": "
      << WarpsText(plan.length) << '\n';
  for (const RouteLeg& leg : plan.legs) {
    out << leg.from << " to " << leg.to << ", " << WarpsText(leg.length) << ":";
    for (int i = 0; i <= leg.length; ++i) {
      out << (i ? " > " : " ") << plan.sectors[leg.first + i];
    }
    out << '\n';
  }
}

}  // namespace halcyra
