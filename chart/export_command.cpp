// The export command of halcyra-chart: the whole database, as JSON, written
// back as a database file, as a GraphML graph, or as one CSV table.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_diagnostic.h"
#include "chart/writers/chart_json.h"
#include "chart/writers/export_answers.h"
#include "team/csv_tables.h"
#include "team/graphml_document.h"
#include "universe/database_writer.h"

namespace halcyra {

namespace {

struct ExportOptions {
  std::string format = "json";
  std::string table;  // with --format csv: sectors, warps, ports or notes
};

// The two options are checked against each other here, because the parser's checks see each one
// alone. Both refusals come before any output is written.
int AnswerExport(const ExportOptions& options, const ChartQuestion& question) {
  if (options.format == "csv" && options.table.empty()) {
    ChartDiagnostic(question.err) << "--format csv needs --table sectors, warps, ports or notes\n";
    return ChartExitError;
  }
  if (options.format != "csv" && !options.table.empty()) {
    ChartDiagnostic(question.err) << "--table goes with --format csv only\n";
    return ChartExitError;
  }
  std::string text;
  if (options.format == "database") {
    WriteDatabaseText(question.universe, text);
  } else if (options.format == "graphml") {
    WriteGraphml(question.universe, text);
  } else if (options.format == "csv") {
    // Can be dereferenced because the parser has let through only the four table names and the
    // missing name was refused above. A name added to the parser's list must also be known to
    // CsvTableNamed.
    WriteCsvTable(question.universe, *CsvTableNamed(options.table), text);
  } else {
    // JSON, the default, has its own writer and returns here; the other formats build their text
    // first and share the output below.
    JsonOutput json;
    WriteExport(question.universe, json);
    WriteJson(question.out, json);
    return ChartExitAnswered;
  }
  question.out << text;
  return ChartExitAnswered;
}

void DefineExport(CLI::App* command, ChartRun& run) {
  // Shared with the answer below, which runs after this function has returned and the parser has
  // filled the fields in.
  auto options = std::make_shared<ExportOptions>();
  command
      ->add_option("--format", options->format,
                   "json (the default), database (the database file written back), graphml "
                   "(a directed graph for graph tools) or csv (one table, with --table)")
      ->check(CLI::IsMember({"json", "database", "graphml", "csv"}));
  command
      ->add_option("--table", options->table,
                   "with --format csv, the table: sectors, warps, ports or notes")
      ->check(CLI::IsMember({"sectors", "warps", "ports", "notes"}));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerExport(*options, question);
  });
}

}  // namespace

// The path /api/export is given no parameters, unlike the command line, which has --format and
// --table.
const ChartCommand ExportCommand{
    "export",
    "The whole database as one JSON document (--json is implied), written back as a "
    "database file, as a GraphML graph, or as one CSV table.",
    "export DATABASE [--format json|database|graphml|csv] [--table sectors|warps|ports|notes]",
    DefineExport,
    {"/api/export", {}},
};

}  // namespace halcyra
