// The commands of halcyra-chart, each registered with the command line by
// one call; each is defined in its own file.
#pragma once

#include <CLI/CLI.hpp>

#include "chart/chart_command.h"

namespace halcyra {

// Each adds its command to app; once the command has parsed, run.answer
// answers it.

// course DATABASE FROM TO [--avoid LIST]: one shortest course.
void AddCourseCommand(CLI::App& app, ChartRun& run);

// sector DATABASE SECTOR...: what is known of each sector.
void AddSectorCommand(CLI::App& app, ChartRun& run);

// nearest DATABASE FROM KIND [--limit N]: the nearest sectors of one kind.
void AddNearestCommand(CLI::App& app, ChartRun& run);

// pairs DATABASE [--min-amount N] [--limit N]: the trade pairs, best first.
void AddPairsCommand(CLI::App& app, ChartRun& run);

// export DATABASE [--format json|database]: the whole database.
void AddExportCommand(CLI::App& app, ChartRun& run);

}  // namespace halcyra
