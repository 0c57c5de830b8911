#include "chart/chart_program.h"

#include <cstdlib>
#include <memory>
#include <sstream>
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
// Answers a command that reads its own files, at sectors when that is not
// 0, else at the size each file's database asks.
int AnswerFilesRun(const ChartRun& run, int sectors, std::ostream& out, std::ostream& err) {
  const int exitCode = run.filesAnswer(
      ChartFilesQuestion{sectors != 0 ? sectors : MaxSector, sectors != 0, run.json, out, err});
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
    app_.set_version_flag("--version", std::string(ProgramName) + " " HALCYRA_VERSION);
    app_.require_subcommand(1);
    commands_.assign(ChartCommands().begin(), ChartCommands().end());
    commands_.insert(commands_.end(), moreCommands.begin(), moreCommands.end());
    for (const ChartCommand* command : commands_) AddChartCommand(app_, run_, *command);
  }

  // Reads arguments, checking the sector arguments against sectors (which
  // the run's sectorCount then holds); may be called again, the arguments
  // read afresh. Returns true when the chosen command is to answer;
  // otherwise false with exitCode set, the help or version text on out and
  // usage errors on err.
  bool Parse(std::span<const std::string> arguments, int sectors, std::ostream& out,
             std::ostream& err, int& exitCode) {
    exitCode = ChartExitError;
    refused_ = false;
    if (arguments.empty()) {
      ReportUsageError(app_, commands_, "no command given", err);
      return false;
    }
    const std::string fault = FirstArgumentFault(app_, arguments[0]);
    if (!fault.empty()) {
      ReportUsageError(app_, commands_, fault, err);
      return false;
    }
    run_.sectorCount = sectors;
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
      refused_ = true;
      return false;
    }
    return true;
  }

  const ChartRun& run() const { return run_; }

  // Whether the library refused the arguments (rather than there being no
  // command, or the answer being the help or the version).
  bool refused() const { return refused_; }

  // Reports a usage error of the run parsed, as the parse does its own.
  void ReportUsage(const std::string& reason, std::ostream& err) const {
    ReportUsageError(app_, commands_, reason, err);
  }

 private:
  CLI::App app_;
  ChartRun run_;
  std::vector<const ChartCommand*> commands_;  // in the order they were added
  bool refused_ = false;
};

}  // namespace

int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  return RunChart(arguments, out, err, {});
}

int RunChart(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
             std::span<const ChartCommand* const> moreCommands) {
  // Read first with every sector number of the largest universe allowed,
  // for the database's name and --sectors; then again with the size chosen,
  // against which the sector arguments are checked.
  CommandLine commandLine(moreCommands);
  int exitCode = ChartExitError;
  std::ostringstream firstFault;
  const char* environment = std::getenv(SectorsVariable);
  if (!commandLine.Parse(arguments, LargestSectorCount, out, firstFault, exitCode)) {
    if (commandLine.refused()) {
      // Told with the size given, or the menu's, as no database was read:
      // a fault at the widest limit is a fault at every size.
      int limit = commandLine.run().sectorsOption;
      if (limit == 0 && (environment == nullptr || !ParseSectorCount(environment, limit))) {
        limit = MaxSector;
      }
      if (!commandLine.Parse(arguments, limit, out, err, exitCode)) return exitCode;
    }
    err << firstFault.str();
    return exitCode;
  }
  int sectors = commandLine.run().sectorsOption;
  if (sectors == 0 && environment != nullptr && !ParseSectorCount(environment, sectors)) {
    commandLine.ReportUsage(std::string(SectorsVariable) + ": " + SectorCountFault(environment),
                            err);
    return ChartExitError;
  }
  const bool sizeGiven = sectors != 0;
  const std::string name = commandLine.run().databaseName;
  if (sizeGiven && !commandLine.Parse(arguments, sectors, out, err, exitCode)) return exitCode;
  if (commandLine.run().filesAnswer) return AnswerFilesRun(commandLine.run(), sectors, out, err);
  std::string bytes;
  const std::string unread = ReadChartDatabaseFile(name, bytes);
  if (!unread.empty()) {
    ChartDiagnostic(err) << unread << '\n';
    return ChartExitError;
  }
  auto universe = std::make_unique<Universe>();
  if (sizeGiven) SizeUniverse(*universe, sectors);
  const std::string failure = LoadChartDatabase(name, bytes, *universe, err, sizeGiven);
  if (!failure.empty()) {
    ChartDiagnostic(err) << failure << '\n';
    return ChartExitError;
  }
  if (!sizeGiven && !commandLine.Parse(arguments, universe->sectorCount, out, err, exitCode)) {
    return exitCode;
  }
  return AnswerRun(commandLine.run(), *universe, out, err);
}

int AnswerCommandLine(const std::vector<std::string>& arguments, const Universe& universe,
                      std::ostream& out, std::ostream& err,
                      std::span<const ChartCommand* const> moreCommands) {
  CommandLine commandLine(moreCommands);
  int exitCode = ChartExitError;
  if (!commandLine.Parse(arguments, universe.sectorCount, out, err, exitCode)) {
    return exitCode;
  }
  if (commandLine.run().filesAnswer) {
    ChartDiagnostic(err) << arguments[0] << " reads its own files, not a loaded database\n";
    return ChartExitError;
  }
  return AnswerRun(commandLine.run(), universe, out, err);
}

}  // namespace halcyra
