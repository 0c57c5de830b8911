#include "chart/chart_program.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_commands.h"
#include "chart/chart_database.h"
#include "chart/chart_diagnostic.h"
#include "chart/chart_help.h"

namespace halcyra {

namespace {

constexpr std::string_view ProgramName = ChartProgramName;
constexpr std::string_view ProgramUsage = "COMMAND DATABASE [ARGUMENTS] [OPTIONS]";

std::string CommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands({})) {
    if (!names.empty()) names += ", ";
    names += command->get_name();
  }
  return names;
}

// Returns the definition of the command called name among defined, or
// nullptr.
const ChartCommand* DefinitionOf(std::span<const ChartCommand* const> defined,
                                 const std::string& name) {
  for (const ChartCommand* command : defined) {
    if (command->name == name) return command;
  }
  return nullptr;
}

// The reason first, then the usage of the command being read, as its
// definition among defined gives it (or of the program when no command was
// named).
void ReportUsageError(const CLI::App& app, std::span<const ChartCommand* const> defined,
                      const std::string& reason, std::ostream& err) {
  ChartDiagnostic(err) << reason << '\n';
  for (const CLI::App* command : app.get_subcommands()) {
    const ChartCommand* definition = DefinitionOf(defined, command->get_name());
    if (definition == nullptr) continue;
    const std::string_view usage = definition->usage;
    const std::string line = "usage: " + std::string(ProgramName) + ' ' + std::string(usage);
    // Continuations stand under the command's first argument.
    const std::size_t indent = line.size() - usage.size() + definition->name.size() + 1;
    err << WrapAtSpaces(line, HelpColumns, indent, true) << '\n';
    err << "Try '" << ProgramName << ' ' << command->get_name() << " --help' for more.\n";
    return;
  }
  err << "usage: " << ProgramName << ' ' << ProgramUsage << '\n';
  const std::string commands = "commands: " + CommandNames(app) + "; try '" +
                               std::string(ProgramName) + " --help' for more.";
  err << WrapAtSpaces(commands, HelpColumns, 2, false) << '\n';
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

// The answer of the parsed run from universe, and a failed write to out
// reported as one.
int AnswerRun(const ChartRun& run, const Universe& universe, std::ostream& out, std::ostream& err) {
  const int exitCode = run.answer(ChartQuestion{universe, run.json, out, err});
  out.flush();
  if (!out) {
    ChartDiagnostic(err) << "write error on standard output\n";
    return ChartExitError;
  }
  return exitCode;
}

// The answer of a parsed command that reads its own files, and a failed
// write to out reported as one.
int AnswerFilesRun(const ChartRun& run, std::ostream& out, std::ostream& err) {
  const int exitCode =
      run.filesAnswer(ChartFilesQuestion{run.sectorCount, run.sectorsGiven, run.json, out, err});
  out.flush();
  if (!out) {
    ChartDiagnostic(err) << "write error on standard output\n";
    return ChartExitError;
  }
  return exitCode;
}

// The command line, with every command registered on it, read into run.
class CommandLine {
 public:
  explicit CommandLine(std::span<const ChartCommand* const> moreCommands)
      : app_(
            "Courses, nearest ports, trade pairs, sector look-ups, the analyses of the menu and "
            "maps from a Corvantis universe database.",
            std::string(ProgramName)) {
    app_.formatter(std::make_shared<ChartHelpFormatter>());
    app_.set_version_flag("--version", std::string(ProgramName) + " 0.90");
    app_.require_subcommand(1);
    commands_.assign(ChartCommands().begin(), ChartCommands().end());
    commands_.insert(commands_.end(), moreCommands.begin(), moreCommands.end());
    for (const ChartCommand* command : commands_) AddChartCommand(app_, run_, *command);
  }

  // Reads arguments, the universe's size first (from --sectors, else from
  // environment, the HALCYRA_SECTORS value or null, else fallback). Returns
  // true when the chosen command is to answer; otherwise false with
  // exitCode set, the help or version text on out and usage errors on err.
  bool Parse(std::span<const std::string> arguments, const char* environment, int fallback,
             std::ostream& out, std::ostream& err, int& exitCode) {
    exitCode = ChartExitError;
    if (arguments.empty()) {
      ReportUsageError(app_, commands_, "no command given", err);
      return false;
    }
    const std::string fault = FirstArgumentFault(app_, arguments[0]);
    if (!fault.empty()) {
      ReportUsageError(app_, commands_, fault, err);
      return false;
    }
    const std::string sizeFault =
        ReadSectorCount(arguments, environment, fallback, run_.sectorCount, run_.sectorsGiven);
    if (!sizeFault.empty()) {
      ReportUsageError(app_, commands_, sizeFault, err);
      return false;
    }
    // The library takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
      app_.parse(reversed);
    } catch (const CLI::Success& success) {
      // --help and --version: their text is the answer.
      app_.exit(success, out, err);
      out.flush();
      if (out) {
        exitCode = ChartExitAnswered;
      } else {
        ChartDiagnostic(err) << "write error on standard output\n";
      }
      return false;
    } catch (const CLI::ParseError& error) {
      ReportUsageError(app_, commands_, error.what(), err);
      return false;
    }
    return true;
  }

  const ChartRun& run() const { return run_; }

 private:
  CLI::App app_;
  ChartRun run_;
  std::vector<const ChartCommand*> commands_;  // in the order they were added
};

}  // namespace

int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  return RunChart(arguments, out, err, {});
}

int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
             std::span<const ChartCommand* const> moreCommands) {
  CommandLine commandLine(moreCommands);
  int exitCode = ChartExitError;
  if (!commandLine.Parse(arguments, std::getenv(SectorsVariable), MaxSector, out, err, exitCode)) {
    return exitCode;
  }
  const ChartRun& run = commandLine.run();
  if (run.filesAnswer) return AnswerFilesRun(run, out, err);
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, run.sectorCount);
  const std::string failure = LoadChartDatabase(run.databaseName, *universe, err, run.sectorsGiven);
  if (!failure.empty()) {
    ChartDiagnostic(err) << failure << '\n';
    return ChartExitError;
  }
  return AnswerRun(commandLine.run(), *universe, out, err);
}

int AnswerCommandLine(const std::vector<std::string>& arguments, const Universe& universe,
                      std::ostream& out, std::ostream& err,
                      std::span<const ChartCommand* const> moreCommands) {
  CommandLine commandLine(moreCommands);
  int exitCode = ChartExitError;
  if (!commandLine.Parse(arguments, nullptr, universe.sectorCount, out, err, exitCode)) {
    return exitCode;
  }
  if (commandLine.run().filesAnswer) {
    ChartDiagnostic(err) << arguments[0] << " reads its own files, not a loaded database\n";
    return ChartExitError;
  }
  return AnswerRun(commandLine.run(), universe, out, err);
}

}  // namespace halcyra
