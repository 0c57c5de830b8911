#include "chart/chart_commands.h"

namespace halcyra {

std::span<const ChartCommand* const> ChartCommands() {
  // One command a line, in the order the help lists them.
  // clang-format off
  static const ChartCommand* const Commands[] = {
      &CourseCommand,
      &SectorCommand,
      &NearestCommand,
      &FindCommand,
      &PairsCommand,
      &ExportCommand,
      &DispersionCommand,
      &DeadEndsCommand,
      &BottlenecksCommand,
      &TrafficCommand,
      &InsideCommand,
      &BubblesCommand,
      &MapCommand,
      &ExploreCommand,
      &RouteCommand,
      &MergeCommand,
      &DiffCommand,
      &ImportCommand,
  };
  // clang-format on
  return Commands;
}

}  // namespace halcyra
