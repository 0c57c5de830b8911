// route DATABASE STOP STOP [STOP...] [--best-order] [--back] [--avoid LIST]:
// the course that visits the stops, leg by leg, in the order given or in
// the order of fewest warps.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/figures/route_plan.h"
#include "chart/writers/chart_json.h"

namespace halcyra {

namespace {

struct RouteOptions {
  std::vector<int> stops;  // as given
  bool bestOrder = false;
  bool back = false;
  std::string avoidList;
  std::vector<int> avoided;  // the sectors of avoidList, ascending, each once
};

// What the command answers: the options it was asked with and the route.
struct RouteFigures {
  bool bestOrder = false;
  bool back = false;
  std::vector<int> avoided;
  RoutePlan plan;
};

// Reads "3,17,250" into sectors (ascending, each once); false with the
// item in bad when one is not a sector number.
bool ParseSectorList(std::string_view list, std::vector<int>& sectors, std::string& bad) {
  sectors.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(start, comma - start);
    SectorNumber sector = 0;
    if (!ParseSectorNumber(item, sector)) {
      bad = item;
      return false;
    }
    sectors.push_back(sector);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::sort(sectors.begin(), sectors.end());
  sectors.erase(std::unique(sectors.begin(), sectors.end()), sectors.end());
  return true;
}

RouteFigures ComputeRouteFigures(const Universe& universe, const RouteOptions& options) {
  RouteFigures figures{options.bestOrder, options.back, options.avoided, {}};
  auto avoid = std::make_unique<AvoidSet>();
  for (const int sector : options.avoided) avoid->avoided[sector] = true;
  if (options.bestOrder) {
    PlanBestRoute(universe, options.stops, options.back, avoid.get(), figures.plan);
  } else {
    PlanRoute(universe, options.stops, options.back, avoid.get(), figures.plan);
  }
  return figures;
}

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

void WriteRouteJson(const RouteFigures& figures, std::ostream& out) {
  const RoutePlan& plan = figures.plan;
  JsonOutput json;
  json.text.reserve(64 + 8 * (plan.sectors.size() + plan.legs.size() * 8));
  JsonBeginObject(json);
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
    JsonIntegers(json, plan.sectors.data() + leg.first, leg.length == NoLeg ? 0 : leg.length + 1);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "best_order");
  JsonBool(json, figures.bestOrder);
  JsonKey(json, "back");
  JsonBool(json, figures.back);
  JsonKey(json, "avoid");
  JsonIntegers(json, figures.avoided.data(), static_cast<int>(figures.avoided.size()));
  JsonEnd(json);
  WriteJson(out, json);
}

std::string WarpsText(int length) {
  return std::to_string(length) + (length == 1 ? " warp" : " warps");
}

// " avoiding 3, 17", or nothing without an avoid list.
std::string AvoidingText(const std::vector<int>& avoided) {
  std::string text;
  for (const int sector : avoided) {
    text += text.empty() ? " avoiding " : ", ";
    text += std::to_string(sector);
  }
  return text;
}

void WriteRouteText(const RouteFigures& figures, std::ostream& out) {
  const RoutePlan& plan = figures.plan;
  const std::string avoiding = AvoidingText(figures.avoided);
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

int AnswerRoute(const RouteOptions& options, const ChartQuestion& question) {
  const RouteFigures figures = ComputeRouteFigures(question.universe, options);
  if (question.json) {
    WriteRouteJson(figures, question.out);
  } else {
    WriteRouteText(figures, question.out);
  }
  return figures.plan.length == NoLeg ? ChartExitNothing : ChartExitAnswered;
}

// Throws a usage error when the stops cannot make a route as asked.
void CheckStops(const RouteOptions& options) {
  const std::vector<int>& stops = options.stops;
  if (stops.size() < 2) throw CLI::ValidationError("route", "give at least two stops");
  for (const int stop : stops) {
    if (std::binary_search(options.avoided.begin(), options.avoided.end(), stop)) {
      throw CLI::ValidationError("route",
                                 "stop " + std::to_string(stop) + " is in the --avoid list");
    }
  }
  if (!options.bestOrder) return;
  if (stops.size() - 1 > static_cast<std::size_t>(MaxFurtherStops)) {
    throw CLI::ValidationError(
        "route", "--best-order takes at most " + std::to_string(MaxFurtherStops) +
                     " stops after the first (" + std::to_string(stops.size() - 1) + " given)");
  }
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (std::find(stops.begin(), stops.begin() + i, stops[i]) != stops.begin() + i) {
      throw CLI::ValidationError(
          "route", "--best-order: stop " + std::to_string(stops[i]) + " is given twice");
    }
  }
}

}  // namespace

void AddRouteCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<RouteOptions>();
  CLI::App* command =
      AddChartCommand(app, run, "route", "The course that visits the stops, leg by leg.",
                      "route DATABASE STOP STOP [STOP...] [OPTIONS]");
  command->add_option("STOP", options->stops, "the stops, the first where the route starts")
      ->required()
      ->transform(SectorNumberCheck());
  command->add_flag("--best-order", options->bestOrder,
                    "order the later stops for the fewest warps");
  command->add_flag("--back", options->back, "return to the first stop at the end");
  command
      ->add_option("--avoid", options->avoidList, "comma-separated sectors no leg passes through")
      ->check(CLI::Validator(
          [](std::string& list) {
            std::vector<int> sectors;
            std::string bad;
            if (ParseSectorList(list, sectors, bad)) return std::string();
            return "'" + bad + "' is not a sector number (1 to " +
                   std::to_string(ArgumentSectorLimit()) + ")";
          },
          "LIST", "sector list"));
  command->callback([options, &run] {
    std::string bad;  // the list was checked when it was read
    if (!options->avoidList.empty()) ParseSectorList(options->avoidList, options->avoided, bad);
    CheckStops(*options);
    run.answer = [options](const ChartQuestion& question) {
      return AnswerRoute(*options, question);
    };
  });
}

}  // namespace halcyra
