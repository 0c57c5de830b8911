// The serve command of halcyra-chart: the universe as a map in the web
// browser, served on this machine only.
#pragma once

#include <CLI/CLI.hpp>

#include "chart/chart_command.h"

namespace halcyra {

// The port serve listens on when --port is not given.
inline constexpr int DefaultServePort = 8420;

// Adds `serve DATABASE [--port N]` to app; in a program built without the
// web map the command says so and exits ChartExitError.
void AddServeCommand(CLI::App& app, ChartRun& run);

}  // namespace halcyra
