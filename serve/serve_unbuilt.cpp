// The serve command of a program built without the web map (HALCYRA_SERVE
// off): it tells so.
#include "serve/serve_command.h"

#include "chart/chart_diagnostic.h"

namespace halcyra {

namespace {

void DefineServe(CLI::App* command, ChartRun& run) {
  command->add_option("--port", "the port to listen on")->check(CLI::Range(0, 65535));
  SetChartAnswer(*command, run, [](const ChartQuestion& question) {
    ChartDiagnostic(question.err) << "serve was not built into this program (it was built "
                                     "without Node.js and npm, HALCYRA_SERVE=OFF)\n";
    return ChartExitError;
  });
}

}  // namespace

const ChartCommand ServeCommand{
    "serve",
    "The universe as a map in the web browser (not built into this program).",
    "serve DATABASE [--port N]",
    DefineServe,
};

}  // namespace halcyra
