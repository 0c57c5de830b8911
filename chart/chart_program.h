// halcyra-chart as one call: the command line, loading the database, the
// answer of the chosen command and every way the program ends.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

struct ChartCommand;

// Runs halcyra-chart with the command-line arguments (the program name left
// out), writing the answer to out and usage errors, the reader's warnings
// and failures to err. Returns the exit code: ChartExitAnswered,
// ChartExitNothing or ChartExitError.
int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

// Answers one command line, such as {"course", "DB", "1", "500", "--json"},
// from universe, already loaded: the DATABASE argument is required but not
// read again. Writes exactly what RunChart writes after the reader's
// warnings (the answer, or the help, on out; usage errors on err) and
// returns the same exit code. moreCommands are added as RunChart adds them.
int AnswerCommandLine(const std::vector<std::string>& arguments, const Universe& universe,
                      std::ostream& out, std::ostream& err,
                      std::span<const ChartCommand* const> moreCommands = {});

// Runs halcyra-chart as above with moreCommands added after the commands of
// ChartCommands() (the commands of the layers above this one, such as
// serve).
int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
             std::span<const ChartCommand* const> moreCommands);

}  // namespace halcyra
