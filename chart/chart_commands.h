// The table of halcyra-chart's commands. Each command is defined once, in
// its own file, by a ChartCommand (chart/chart_command.h); the help, the
// usage lines, the list of commands, the web map's endpoints and the check
// of the manual's synopsis are all made from this table.
//
// To add a command: write chart/NAME_command.cpp ending in its definition
// (its options struct, its answer, a DefineName function adding its own
// arguments and options, then `const ChartCommand NameCommand{...}` with its
// name, summary, usage line, DefineName and its web endpoint, if any); its
// figures go in chart/figures/NAME_figures.{h,cpp}, its JSON and text
// writers in chart/writers/NAME_answers.{h,cpp}. Declare the definition
// below, list it in ChartCommands() where the help should show it, add the
// files to their folders' CMakeLists.txt, and give it its line in the
// synopsis of doc/halcyra-chart.1 (a test compares the two). A command
// written as an AddNameCommand(app, run) function becomes DefineName by
// dropping its AddChartCommand call, whose name, summary and usage move
// into the definition.
#pragma once

#include <span>

#include "chart/chart_command.h"

namespace halcyra {

extern const ChartCommand CourseCommand;
extern const ChartCommand SectorCommand;
extern const ChartCommand NearestCommand;
extern const ChartCommand FindCommand;
extern const ChartCommand PairsCommand;
extern const ChartCommand ExportCommand;
extern const ChartCommand DispersionCommand;
extern const ChartCommand DeadEndsCommand;
extern const ChartCommand BottlenecksCommand;
extern const ChartCommand TrafficCommand;
extern const ChartCommand InsideCommand;
extern const ChartCommand BubblesCommand;
extern const ChartCommand MapCommand;
extern const ChartCommand RouteCommand;
extern const ChartCommand MergeCommand;
extern const ChartCommand DiffCommand;
extern const ChartCommand ImportCommand;
extern const ChartCommand ExploreCommand;

// Returns every command of this layer, in the order the help lists them
// (the serve command comes from the layer above).
std::span<const ChartCommand* const> ChartCommands();

}  // namespace halcyra
