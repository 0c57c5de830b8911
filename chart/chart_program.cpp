#include "chart/chart_program.h"

#include <memory>
#include <string_view>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_commands.h"
#include "chart/chart_database.h"

namespace halcyra {

namespace {

constexpr std::string_view ProgramName = "halcyra-chart";
constexpr std::string_view ProgramUsage = "COMMAND DATABASE [ARGUMENTS] [OPTIONS]";

void AddCommands(CLI::App& app, ChartRun& run) {
  AddCourseCommand(app, run);
  AddSectorCommand(app, run);
  AddNearestCommand(app, run);
  AddPairsCommand(app, run);
  AddExportCommand(app, run);
  AddDispersionCommand(app, run);
  AddDeadEndsCommand(app, run);
  AddBottlenecksCommand(app, run);
  AddTrafficCommand(app, run);
  AddInsideCommand(app, run);
  AddMapCommand(app, run);
}

std::string CommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands({})) {
    if (!names.empty()) names += ", ";
    names += command->get_name();
  }
  return names;
}

// The reason first, then the usage of the command being read (or of the
// program when no command was named).
void ReportUsageError(const CLI::App& app, const ChartRun& run, const std::string& reason,
                      std::ostream& err) {
  err << ProgramName << ": " << reason << '\n';
  for (const CLI::App* command : app.get_subcommands()) {
    const auto usage = run.usages.find(command->get_name());
    if (usage == run.usages.end()) continue;
    err << "usage: " << ProgramName << ' ' << usage->second << '\n';
    err << "Try '" << ProgramName << ' ' << command->get_name() << " --help' for more.\n";
    return;
  }
  err << "usage: " << ProgramName << ' ' << ProgramUsage << '\n';
  err << "commands: " << CommandNames(app) << "; try '" << ProgramName << " --help' for more.\n";
}

// The reason a first argument that is neither a command nor an option of
// the program itself is wrong (the library would only say that a command is
// required), or an empty text.
std::string FirstArgumentFault(const CLI::App& app, const std::string& first) {
  if (first.starts_with("-")) {
    if (first == "-h" || first == "--help" || first == "--version") return {};
    return "unknown option '" + first + "' (the command comes first)";
  }
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command->get_name() == first) return {};
  }
  return "unknown command '" + first + "'";
}

int Answer(const ChartRun& run, std::ostream& out, std::ostream& err) {
  // The universe is large; zeroed storage leaves warp slots never written 0.
  auto universe = std::make_unique<Universe>();
  const std::string failure = LoadChartDatabase(run.databaseName, *universe, err);
  if (!failure.empty()) {
    err << ProgramName << ": " << failure << '\n';
    return ChartExitError;
  }
  const int exitCode = run.answer(ChartQuestion{*universe, run.json, out, err});
  out.flush();
  if (!out) {
    err << ProgramName << ": write error on standard output\n";
    return ChartExitError;
  }
  return exitCode;
}

}  // namespace

int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  return RunChart(arguments, out, err, {});
}

int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
             std::span<const ChartCommandAdder> moreCommands) {
  CLI::App app(
      "Courses, nearest ports, trade pairs, sector look-ups, the analyses of the menu and "
      "maps from a Corvantis universe database.",
      std::string(ProgramName));
  app.set_version_flag("--version", std::string(ProgramName) + " 0.90");
  app.require_subcommand(1);
  ChartRun run;
  AddCommands(app, run);
  for (const ChartCommandAdder add : moreCommands) add(app, run);

  if (arguments.empty()) {
    ReportUsageError(app, run, "no command given", err);
    return ChartExitError;
  }
  const std::string fault = FirstArgumentFault(app, arguments[0]);
  if (!fault.empty()) {
    ReportUsageError(app, run, fault, err);
    return ChartExitError;
  }
  // The library takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::Success& success) {
    // --help and --version: their text is the answer.
    app.exit(success, out, err);
    out.flush();
    if (out) return ChartExitAnswered;
    err << ProgramName << ": write error on standard output\n";
    return ChartExitError;
  } catch (const CLI::ParseError& error) {
    ReportUsageError(app, run, error.what(), err);
    return ChartExitError;
  }
  return Answer(run, out, err);
}

}  // namespace halcyra
