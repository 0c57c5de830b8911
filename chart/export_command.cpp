// The export command of halcyra-chart: the whole database, as JSON or written
// back as a database file.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/writers/chart_json.h"
#include "chart/writers/export_answers.h"
#include "universe/database_writer.h"

namespace halcyra {

namespace {

struct ExportOptions {
  std::string format = "json";
};

int AnswerExport(const ExportOptions& options, const ChartQuestion& question) {
  if (options.format == "database") {
    std::string text;
    WriteDatabaseText(question.universe, text);
    question.out << text;
  } else {
    JsonOutput json;
    WriteExport(question.universe, json);
    WriteJson(question.out, json);
  }
  return ChartExitAnswered;
}

void DefineExport(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<ExportOptions>();
  command
      ->add_option("--format", options->format,
                   "json (the default) or database: the database file written back")
      ->check(CLI::IsMember({"json", "database"}));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerExport(*options, question);
  });
}

}  // namespace

const ChartCommand ExportCommand{
    "export",
    "The whole database as one JSON document (--json is implied), or written back as a "
    "database file.",
    "export DATABASE [--format json|database]",
    DefineExport,
};

}  // namespace halcyra
