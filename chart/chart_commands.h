// The commands of halcyra-chart, each registered with the command line by
// one call; each is defined in its own file.
#pragma once

#include <CLI/CLI.hpp>

#include "chart/chart_command.h"

namespace halcyra {

// Each adds its command to app; once the command has parsed, run.answer
// answers it.

// course DATABASE FROM TO [--all [--limit N]] [--avoid LIST]: one shortest
// course, or every one.
void AddCourseCommand(CLI::App& app, ChartRun& run);

// sector DATABASE SECTOR...: what is known of each sector.
void AddSectorCommand(CLI::App& app, ChartRun& run);

// nearest DATABASE FROM KIND [--limit N] [--avoid LIST]: the nearest sectors
// of one kind.
void AddNearestCommand(CLI::App& app, ChartRun& run);

// pairs DATABASE [--min-amount N] [--limit N] [--from SECTOR [--within N]
// [--sort amount|reach] [--avoid LIST]]: the trade pairs, best first, or
// those in reach of SECTOR.
void AddPairsCommand(CLI::App& app, ChartRun& run);

// export DATABASE [--format json|database]: the whole database.
void AddExportCommand(CLI::App& app, ChartRun& run);

// dispersion DATABASE SECTOR: the sectors at each distance from SECTOR.
void AddDispersionCommand(CLI::App& app, ChartRun& run);

// deadends DATABASE: the tunnels behind the dead ends.
void AddDeadEndsCommand(CLI::App& app, ChartRun& run);

// bottlenecks DATABASE [--min-depth N]: the bottle of every dead end.
void AddBottlenecksCommand(CLI::App& app, ChartRun& run);

// traffic DATABASE [--weights ports|uniform] [--limit N]: the busiest sectors.
void AddTrafficCommand(CLI::App& app, ChartRun& run);

// inside DATABASE --border LIST --inside SECTOR: the controlled sectors.
void AddInsideCommand(CLI::App& app, ChartRun& run);

// bubbles DATABASE [--min-size N] [--max-size N] [--nested]: the pockets
// behind one gate sector.
void AddBubblesCommand(CLI::App& app, ChartRun& run);

// map DATABASE [--around SECTOR] [--depth N] [--format svg|dot] [-o FILE]
// [--mark LIST]: a picture of the universe.
void AddMapCommand(CLI::App& app, ChartRun& run);

// route DATABASE STOP STOP [STOP...] [--best-order] [--back] [--avoid LIST]:
// the course that visits the stops.
void AddRouteCommand(CLI::App& app, ChartRun& run);

// merge DATABASE DATABASE [DATABASE...] -o OUT: the players' databases, oldest
// first, as one.
void AddMergeCommand(CLI::App& app, ChartRun& run);

// diff OLD NEW: what changed from one database to the other.
void AddDiffCommand(CLI::App& app, ChartRun& run);

// import FILE --format json|graphml -o OUT: a universe from another tool as a
// database.
void AddImportCommand(CLI::App& app, ChartRun& run);

}  // namespace halcyra
