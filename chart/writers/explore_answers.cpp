/*
 * Writes a tour of sectors with warps into unexplored ones, then the unexplored sectors beyond
 * each stop. The route part is left to the shared route writers. The count found covers all
 * candidates while stops holds the ones chosen, so the two may differ. A nonzero stuck means no
 * route through the stops was found: the JSON reports it beside the route members, the text prints
 * a sentence in place of the route.
 */
#include "chart/writers/explore_answers.h"

#include <cstdio>
#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/route_answers.h"

namespace halcyra {

namespace {

// The JSON value of order when the route is not known to be the best one.
constexpr const char* GoodOrderName = "nearest_then_2opt";

std::string StopsText(int count) {
  return std::to_string(count) + (count == 1 ? " sector" : " sectors");
}

}  // namespace

void WriteExploreJson(const ExploreFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "from");
  JsonNumber(json, figures.from);
  JsonKey(json, "stops_asked");
  JsonNumber(json, figures.asked);
  JsonKey(json, "found");
  JsonNumber(json, figures.found);
  JsonKey(json, "order");
  JsonString(json, figures.exact ? "best" : GoodOrderName);
  WriteRouteMembers(json, figures.route);
  JsonKey(json, "stuck");
  JsonSectorOrNull(json, figures.stuck);
  JsonKey(json, "unexplored");
  JsonBeginArray(json);
  for (const ExploreStop& stop : figures.stops) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "stop");
    JsonNumber(json, stop.sector);
    JsonKey(json, "course_from_start");
    JsonNumber(json, stop.length);
    JsonKey(json, "sectors");
    JsonSectors(json, stop.unexplored.data(), static_cast<int>(stop.unexplored.size()));
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteExploreText(const ExploreFigures& figures, std::ostream& out) {
  if (figures.found == 0) {
    out << "Explore from " << figures.from
        << ": no explored sector with a known course from it has a warp into an unexplored "
           "sector.\n";
    return;
  }
  const auto shown = static_cast<int>(figures.stops.size());
  out << "Explore from " << figures.from << ": the ";
  // With 8 stops out of 20 found this gives "the 8 nearest of the 20 sectors"; when all are shown,
  // only the total appears. The plural follows the total.
  if (shown < figures.found) out << shown << " nearest of the ";
  out << StopsText(figures.found) << " in reach with warps into unexplored ones";
  if (!figures.exact) out << ", in a good order (nearest first, then 2-opt; not always the best)";
  out << '\n';
  if (figures.stuck != 0) {
    out << "No route through them found: no known course from " << figures.stuck
        << " to a stop left" << (figures.route.back ? " or back to the start" : "") << ".\n";
  } else {
    WriteRouteText(figures.route, out);
  }
  // Written even when no route was found, since the stops and what lies beyond them still hold.
  out << "Unexplored beyond each stop:\n";
  for (const ExploreStop& stop : figures.stops) {
    char column[16];
    std::snprintf(column, sizeof column, "%6d:", stop.sector);
    out << column;
    for (const SectorNumber sector : stop.unexplored) out << ' ' << sector;
    out << '\n';
  }
}

}  // namespace halcyra
