#include "chart/chart_commands.h"

namespace halcyra {

std::span<const ChartCommand* const> ChartCommands() {
  static const ChartCommand* const Commands[] = {
      &CourseCommand,  &SectorCommand,     &NearestCommand,  &PairsCommand,
      &ExportCommand,  &DispersionCommand, &DeadEndsCommand, &BottlenecksCommand,
      &TrafficCommand, &InsideCommand,     &BubblesCommand,  &MapCommand,
      &RouteCommand,   &MergeCommand,      &DiffCommand,     &ImportCommand,
  };
  return Commands;
}

}  // namespace halcyra
