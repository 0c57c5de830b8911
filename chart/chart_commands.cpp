#include "chart/chart_commands.h"

namespace halcyra {

std::span<const ChartCommand* const> ChartCommands() {
  static const ChartCommand* const Commands[] = {
      &CourseCommand, &SectorCommand,     &NearestCommand,  &FindCommand,        &PairsCommand,
      &ExportCommand, &DispersionCommand, &DeadEndsCommand, &BottlenecksCommand, &TrafficCommand,
      &InsideCommand, &BubblesCommand,    &MapCommand,      &RouteCommand,       &ExploreCommand,
  };
  return Commands;
}

}  // namespace halcyra
