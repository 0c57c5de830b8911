// TEMPORARY stand-in for chart's own AnswerCommandLine: the commands of
// chart_commands.h parsed as the program parses them, answered from the
// universe given. Replaced by the chart layer's function.
#include "serve/answer_command_line_stub.h"

#include <CLI/CLI.hpp>

#include "chart/chart_command.h"
#include "chart/chart_commands.h"

namespace halcyra {

int AnswerCommandLine(const std::vector<std::string>& arguments, const Universe& universe,
                      std::ostream& out, std::ostream& err) {
  CLI::App app("halcyra-chart", "halcyra-chart");
  app.require_subcommand(1);
  ChartRun run;
  AddCourseCommand(app, run);
  AddSectorCommand(app, run);
  AddNearestCommand(app, run);
  AddPairsCommand(app, run);
  AddDispersionCommand(app, run);
  AddDeadEndsCommand(app, run);
  AddBottlenecksCommand(app, run);
  AddTrafficCommand(app, run);
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    err << "halcyra-chart: " << error.what() << '\n';
    return ChartExitError;
  }
  if (!run.answer) {
    err << "halcyra-chart: not built yet\n";
    return ChartExitError;
  }
  return run.answer(ChartQuestion{universe, run.json, out, err});
}

}  // namespace halcyra
