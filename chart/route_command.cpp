// The route command of halcyra-chart: the course that visits the stops, leg by
// leg, in the order given or in the order of fewest warps.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/chart_diagnostic.h"
#include "chart/option_lists.h"
#include "chart/writers/route_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

// The request of one route command. DefineRoute lets the parser fill it, CheckStops refuses stops
// that cannot be used as asked, and AnswerRoute reads it later; all share one object, which has to
// outlive DefineRoute.
struct RouteOptions {
  std::vector<int> stops;  // as given
  bool bestOrder = false;
  bool back = false;
  AvoidOptions avoid;
};

int AnswerRoute(const RouteOptions& options, const ChartQuestion& question) {
  const std::vector<SectorNumber> avoid = AvoidedSectors(question.universe, options.avoid);
  // The lists were checked as they were read; the marks only now.
  for (const int stop : options.stops) {
    // The binary search relies on avoid being in ascending order. A hit ends the command before a
    // route is computed or printed.
    if (std::binary_search(avoid.begin(), avoid.end(), stop)) {
      ChartDiagnostic(question.err) << "route: stop " << stop << " is one of the sectors "
                                    << "--avoid-marked avoids\n";
      return ChartExitError;
    }
  }
  const RouteFigures figures =
      ComputeRoute(question.universe, options.stops, options.bestOrder, options.back, avoid);
  PresentFigures(question, figures, WriteRouteJson, WriteRouteText);
  // The figures are presented either way; a plan length of NoLeg changes only the exit code.
  return figures.plan.length == NoLeg ? ChartExitNothing : ChartExitAnswered;
}

// Throws a usage error when the stops cannot make a route as asked.
void CheckStops(const RouteOptions& options) {
  const std::vector<int>& stops = options.stops;
  // Has to come first: stops.size() - 1 below is unsigned and would wrap round for an empty list.
  if (stops.size() < 2) throw CLI::ValidationError("route", "give at least two stops");
  for (const int stop : stops) {
    if (std::find(options.avoid.sectors.begin(), options.avoid.sectors.end(), stop) !=
        options.avoid.sectors.end()) {
      throw CLI::ValidationError("route",
                                 "stop " + std::to_string(stop) + " is in the --avoid list");
    }
  }
  // In the order given, a stop may be repeated and there is no upper count here.
  if (!options.bestOrder) return;
  if (stops.size() - 1 > static_cast<std::size_t>(MaxFurtherStops)) {
    throw CLI::ValidationError(
        "route", "--best-order takes at most " + std::to_string(MaxFurtherStops) +
                     " stops after the first (" + std::to_string(stops.size() - 1) + " given)");
  }
  for (std::size_t i = 1; i < stops.size(); ++i) {
    // Looks among the stops before index i, the first stop included; find returns stops.begin() +
    // i when none is equal. For 5 9 5, i = 2 finds the 5 at index 0, and the command is refused.
    if (std::find(stops.begin(), stops.begin() + i, stops[i]) != stops.begin() + i) {
      throw CLI::ValidationError(
          "route", "--best-order: stop " + std::to_string(stops[i]) + " is given twice");
    }
  }
}

void DefineRoute(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<RouteOptions>();
  command->add_option("STOP", options->stops, "the stops, the first where the route starts")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  command->add_flag("--best-order", options->bestOrder,
                    "order the later stops for the fewest warps");
  command->add_flag("--back", options->back, "return to the first stop at the end");
  AddAvoidOptions(command, options->avoid, run.sectorCount, "sectors no leg passes through");
  // Runs once the words are parsed, so options is filled by then. The copy of the pointer keeps
  // the options alive for the answer; run is held by reference and must outlive the parsing.
  command->callback([options, &run] {
    CheckStops(*options);
    run.answer = [options](const ChartQuestion& question) {
      return AnswerRoute(*options, question);
    };
  });
}

}  // namespace

const ChartCommand RouteCommand{
    "route",
    "The course that visits the stops, leg by leg.",
    "route DATABASE STOP STOP [STOP...] [OPTIONS]",
    DefineRoute,
    {"/api/route",
     {{"stops", Arguments, {}},
      {"best_order", Flag, "--best-order"},
      {"back", Flag, "--back"},
      {"avoid", Option, "--avoid"},
      {"avoid_marked", Option, "--avoid-marked"}}},
};

}  // namespace halcyra
