// The serve command of halcyra-chart: the universe as a map in the web
// browser, served on this machine only.
#pragma once

#include "chart/chart_command.h"

namespace halcyra {

// The port serve listens on when --port is not given.
inline constexpr int DefaultServePort = 8420;

// The serve command, `serve DATABASE [--port N]`; in a program built
// without the web map it says so and exits ChartExitError.
extern const ChartCommand ServeCommand;

}  // namespace halcyra
