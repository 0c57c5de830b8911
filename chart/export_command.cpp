// export DATABASE [--format json|database]: the whole database, as JSON or
// written back as a database file.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "chart/universe_export.h"

namespace halcyra {

namespace {

struct ExportOptions {
  std::string format = "json";
};

int AnswerExport(const ExportOptions& options, const ChartQuestion& question) {
  const Json document = ExportUniverse(question.universe);
  if (options.format == "database") {
    question.out << DatabaseTextOfExport(document);
  } else {
    WriteJson(question.out, document);
  }
  return ChartExitAnswered;
}

}  // namespace

void AddExportCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = AddChartCommand(
      app, run, "export",
      "The whole database as one JSON document (--json is implied), or written back as a "
      "database file.",
      "export DATABASE [--format json|database]");
  command
      ->add_option("--format", options->format,
                   "json (the default) or database: the database file written back")
      ->check(CLI::IsMember({"json", "database"}));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerExport(*options, question);
  });
}

}  // namespace halcyra
