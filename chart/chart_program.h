// halcyra-chart as one call: the command line, loading the database, the
// answer of the chosen command and every way the program ends.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace CLI {
class App;
}

namespace halcyra {

struct ChartRun;

// Adds one command to the program, as the commands in chart_commands.h do.
using ChartCommandAdder = void (*)(CLI::App& app, ChartRun& run);

// Runs halcyra-chart with the command-line arguments (the program name left
// out), writing the answer to out and usage errors, the reader's warnings
// and failures to err. Returns the exit code: ChartExitAnswered,
// ChartExitNothing or ChartExitError.
int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

// Runs halcyra-chart as above with moreCommands added after its own (the
// commands of the layers above this one, such as serve).
int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
             std::span<const ChartCommandAdder> moreCommands);

}  // namespace halcyra
