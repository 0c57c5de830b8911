// The commands of halcyra-chart, each registered with the command line by
// one call; each is defined in its own file.
#pragma once

#include <CLI/CLI.hpp>

#include "chart/chart_command.h"

namespace halcyra {

void AddCourseCommand(CLI::App& app, ChartRun& run);
void AddSectorCommand(CLI::App& app, ChartRun& run);
void AddNearestCommand(CLI::App& app, ChartRun& run);
void AddPairsCommand(CLI::App& app, ChartRun& run);
void AddExportCommand(CLI::App& app, ChartRun& run);

}  // namespace halcyra
