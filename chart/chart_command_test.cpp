// The commands' definitions: what one definition alone makes of a command
// (its help, its usage line, its answer), and the table of the program's
// commands agreeing with the options each defines.
#include "chart/chart_command.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/chart_fixture.h"
#include "chart/chart_program.h"
#include "chart/command_fixture.h"

namespace halcyra::testing {
namespace {

// 1 <-> 2, 3 unexplored: enough of a database to answer from.
constexpr std::string_view Tiny =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\n"
    "Sector data starts here...\r\n1 1 2 -1 0\r\n2 1 1 -1 0\r\n";

// Runs the program with the probes added after its own commands, as the
// layer above adds serve.
ChartResult ChartWithProbes(const std::vector<std::string>& arguments) {
  const ChartCommand* const probes[] = {&ProbeCommand, &PlainProbeCommand};
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunChart(arguments, out, err, probes);
  return {exitCode, out.str(), err.str()};
}

// Returns text with every run of blanks and line ends as one space: the
// help and the usage lines are wrapped at 80 columns.
std::string Unwrapped(std::string_view text) {
  std::string plain;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank || (!plain.empty() && plain.back() != ' ')) plain += blank ? ' ' : c;
  }
  return plain;
}

TEST(ChartCommandTest, ADefinitionAloneMakesTheCommandsHelpUsageAndAnswer) {
  const DatabaseFile database(Tiny);
  const std::string db = database.name();

  const ChartResult program = ChartWithProbes({"--help"});
  EXPECT_EQ(program.exitCode, ChartExitAnswered);
  EXPECT_NE(Unwrapped(program.out)
                .find(" probe Probes the sectors around one sector, as deep as "
                      "asked. plain-probe"),
            std::string::npos)
      << program.out;

  const ChartResult help = ChartWithProbes({"probe", "--help"});
  EXPECT_EQ(help.exitCode, ChartExitAnswered);
  for (const char* part :
       {"Probes the sectors around one sector, as deep as asked.", "Usage: halcyra-chart probe",
        "DATABASE", "AT ", "the sector the probe starts from", "--depth",
        "how many warps deep the probe goes", "--json", "--sectors"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
  }
  EXPECT_EQ(ChartWithProbes({"plain-probe", "--help"}).out.find("--json"), std::string::npos);

  const ChartResult missing = ChartWithProbes({"probe", db});
  EXPECT_EQ(missing.exitCode, ChartExitError);
  EXPECT_EQ(missing.err,
            "halcyra-chart: AT is required\n"
            "usage: halcyra-chart probe DATABASE AT [--depth N] [--json]\n"
            "Try 'halcyra-chart probe --help' for more.\n");
  const ChartResult plainJson = ChartWithProbes({"plain-probe", db, "2", "--json"});
  EXPECT_EQ(plainJson.exitCode, ChartExitError);
  EXPECT_NE(plainJson.err.find("\nusage: halcyra-chart plain-probe DATABASE AT [--depth N]\n"),
            std::string::npos)
      << plainJson.err;
  // The probes join the list of commands after the program's own last one.
  const std::string listed =
      ", " + std::string(ChartCommands().back()->name) + ", probe, plain-probe;";
  EXPECT_NE(Unwrapped(ChartWithProbes({"nope"}).err).find(listed), std::string::npos);

  // The checks of the shared number readers, against the run's size.
  EXPECT_NE(ChartWithProbes({"probe", db, "1001"}).err.find("AT: '1001' is not a sector number"),
            std::string::npos);
  EXPECT_EQ(ChartWithProbes({"probe", db, "1001", "--sectors", "2000"}).exitCode,
            ChartExitAnswered);

  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* out;
  };
  const Case answers[] = {
      {{"probe", db, "2"}, ChartExitAnswered, "probed 2 to depth 1\n"},
      {{"probe", db, "02", "--depth", "3", "--json"},
       ChartExitAnswered,
       "{\"at\":2,\"depth\":3}\n"},
      {{"probe", db, "1"}, ChartExitNothing, "probed 1 to depth 1\n"},
      {{"plain-probe", db, "2", "--depth=4"}, ChartExitAnswered, "probed 2 to depth 4\n"},
  };
  for (const Case& c : answers) {
    const ChartResult result = ChartWithProbes(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[0] << " " << c.arguments[2];
    EXPECT_EQ(result.out, c.out) << c.arguments[0] << " " << c.arguments[2];
    EXPECT_EQ(result.err, "") << c.arguments[0] << " " << c.arguments[2];
  }
}

// Each command's usage error and help show what its definition says, and
// the program's help lists it with its summary.
TEST(ChartCommandTest, EveryCommandShowsTheUsageAndSummaryOfItsDefinition) {
  const std::string programHelp = Unwrapped(Chart({"--help"}).out);
  for (const ChartCommand* command : ChartCommands()) {
    const std::string name(command->name);
    const std::string summary(command->summary);
    EXPECT_NE(programHelp.find(" " + name + " " + Unwrapped(summary)), std::string::npos) << name;
    const ChartResult usage = Chart({name});
    EXPECT_EQ(usage.exitCode, ChartExitError) << name;
    EXPECT_NE(Unwrapped(usage.err).find(" usage: halcyra-chart " + std::string(command->usage) +
                                        " Try 'halcyra-chart " + name + " --help' for more."),
              std::string::npos)
        << usage.err;
    const ChartResult help = Chart({name, "--help"});
    EXPECT_NE(Unwrapped(help.out).find(Unwrapped(summary)), std::string::npos) << name;
  }
}

// A usage line names only options its command has and, unless it says
// [OPTIONS], every one of them; its arguments are the command's; a web
// endpoint's parameters are options of the command, each taking a value or
// not as the parameter does; no name or path is defined twice.
TEST(ChartCommandTest, EveryDefinitionAgreesWithTheOptionsItDefines) {
  std::set<std::string_view> names;
  std::set<std::string_view> paths;
  for (const ChartCommand* command : ChartCommands()) {
    const std::string name(command->name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(command->name).second);
    const DefinedCommandLine line = CommandLineOfDefinition(*command);
    const UsageWords usage = WordsOfUsage(command->usage);
    EXPECT_EQ(usage.command, name);
    EXPECT_EQ(usage.arguments, line.arguments) << command->usage;
    for (const std::string& option : usage.options) {
      EXPECT_TRUE(line.Find(option) || (option == "--json" && line.json)) << option;
    }
    if (!usage.anyOptions) {
      for (const DefinedOption& option : line.options) {
        const bool named = std::any_of(
            option.spellings.begin(), option.spellings.end(), [&](const std::string& spelling) {
              return std::find(usage.options.begin(), usage.options.end(), spelling) !=
                     usage.options.end();
            });
        EXPECT_TRUE(named) << option.spellings.back() << " is not in " << command->usage;
      }
    }

    const WebEndpoint& web = command->web;
    if (web.path.empty()) {
      EXPECT_TRUE(web.parameters.empty());
      continue;
    }
    EXPECT_TRUE(web.path.starts_with("/api/")) << web.path;
    EXPECT_TRUE(paths.insert(web.path).second) << web.path;
    EXPECT_TRUE(line.json) << "the web map asks for the --json answer";
    for (const QueryParameter& parameter : web.parameters) {
      if (parameter.use == ParameterUse::Argument || parameter.use == ParameterUse::Arguments) {
        EXPECT_TRUE(parameter.option.empty()) << parameter.name;
        continue;
      }
      const DefinedOption* option = line.Find(parameter.option);
      ASSERT_NE(option, nullptr) << parameter.name << ": " << parameter.option;
      EXPECT_EQ(option->flag, parameter.use == ParameterUse::Flag) << parameter.name;
    }
  }
}

}  // namespace
}  // namespace halcyra::testing
