/*
 * Checks the endpoints at three levels: whole answers over HTTP against the built program's
 * output, the command lines made from single requests, and the table made from command
 * definitions. The first test needs the built program and the generated universes, whose places
 * come from build macros. The others call the functions directly, and the last one uses probe
 * commands that are not in the program's own list, to show that a definition is enough to get an
 * endpoint.
 */
#include "serve/command_endpoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/chart_fixture.h"
#include "chart/command_fixture.h"
#include "serve/map_site.h"
#include "serve/serve_test_tools.h"
#include "testing/built_program_fixture.h"

namespace halcyra::testing {
namespace {

// Every command endpoint asked over HTTP, on the sample and on generated
// universes, answers the bytes of the built program's --json standard
// output for the same question, the parameterless analyses asked twice
// (the second answer the one kept).
TEST(CommandEndpoints, AnswerTheBuiltProgramsJsonByteForByte) {
  struct Case {
    std::string target;
    std::vector<std::string> commandLine;  // DATABASE goes after the command's name
  };
  // Beyond one plain question for each command, the rows cover a query in another order, a flag
  // without a value (unexplored), flags set to 0, which must add nothing to the command line, and
  // lists that become several arguments.
  const Case cases[] = {
      {"/api/course?from=1&to=500", {"course", "1", "500"}},
      {"/api/course?to=500&from=1&avoid=791", {"course", "1", "500", "--avoid", "791"}},
      {"/api/course?from=1&to=500&avoid=423,621", {"course", "1", "500", "--avoid", "423,621"}},
      {"/api/course?from=1&to=500&all=1&limit=3", {"course", "1", "500", "--all", "--limit", "3"}},
      {"/api/sector/787", {"sector", "787"}},
      {"/api/sector/1,2,1000", {"sector", "1", "2", "1000"}},
      {"/api/nearest?from=1&port=BBS&limit=3", {"nearest", "1", "--port", "BBS", "--limit", "3"}},
      {"/api/nearest?from=1&buys=O&limit=10", {"nearest", "1", "--buys", "O", "--limit", "10"}},
      {"/api/nearest?from=1&star_dock=1", {"nearest", "1", "--star-dock"}},
      {"/api/nearest?from=1&unexplored&limit=2", {"nearest", "1", "--unexplored", "--limit", "2"}},
      {"/api/pairs?limit=5&min_amount=1000", {"pairs", "--limit", "5", "--min-amount", "1000"}},
      {"/api/pairs?limit=50", {"pairs", "--limit", "50"}},
      {"/api/pairs?from=787&within=4&sort=reach&limit=10&avoid=282",
       {"pairs", "--from", "787", "--within", "4", "--sort", "reach", "--limit", "10", "--avoid",
        "282"}},
      {"/api/route?stops=1,50,300", {"route", "1", "50", "300"}},
      {"/api/route?stops=1,50,300&best_order=1", {"route", "1", "50", "300", "--best-order"}},
      {"/api/route?stops=1,50,300&best_order=1&back=1&avoid=791",
       {"route", "1", "50", "300", "--best-order", "--back", "--avoid", "791"}},
      {"/api/route?stops=500,500&back=0&best_order=0", {"route", "500", "500"}},
      {"/api/bubbles", {"bubbles"}},
      {"/api/deadends", {"deadends"}},
      {"/api/bottlenecks", {"bottlenecks"}},
      {"/api/bottlenecks?min_depth=3", {"bottlenecks", "--min-depth", "3"}},
      {"/api/traffic", {"traffic"}},
      {"/api/traffic?weights=uniform", {"traffic", "--weights", "uniform"}},
      {"/api/traffic?weights=ports&limit=100", {"traffic", "--weights", "ports", "--limit", "100"}},
      {"/api/traffic?limit=100", {"traffic", "--limit", "100"}},
      {"/api/dispersion/787", {"dispersion", "787"}},
      {"/api/export", {"export"}},
  };
  const std::string generated = HALCYRA_TEST_UNIVERSES;
  for (const std::string& path : {SamplePath(), generated + "/realistic-2.txt",
                                  generated + "/dense-1.txt", generated + "/dense-2.txt"}) {
    SCOPED_TRACE(path);
    // Declared before the server, whose handler refers to it, so that it is destroyed after the
    // server.
    ServedUniverse served(path, UniverseFromDatabase(ReadFileBytes(path)));
    RunningServer server(
        [&served](const WebRequest& request) { return AnswerMapRequest(served, request); });
    for (const Case& c : cases) {
      std::vector<std::string> line = c.commandLine;
      // The database goes in at index 1: {"course", "1", "500"} becomes course PATH 1 500 --json.
      // The web side puts its options before the arguments, so equal output also shows that the
      // order of the two does not matter.
      line.insert(line.begin() + 1, path);
      line.push_back("--json");
      ProgramOptions options;
      options.program = HALCYRA_CHART_PROGRAM;
      options.arguments = line;
      const FinishedRun program = RunProgramToEnd(options);
      ASSERT_TRUE(program.end.exited) << c.target;
      // Codes 0 and 1 both come with an answer on standard output; a higher one would leave
      // nothing to compare with a 200.
      ASSERT_LE(program.end.code, 1) << c.target << ": " << program.errors;
      for (int time = 0; time < 2; ++time) {
        const std::string answer = Get(server.port(), c.target, server.host());
        EXPECT_EQ(StatusOf(answer), 200) << c.target << ": " << answer;
        EXPECT_NE(answer.find("Content-Type: application/json\r\n"), std::string::npos) << c.target;
        EXPECT_EQ(BodyOf(answer), program.output) << c.target << ", time " << time + 1;
      }
    }
  }
}

// Values that look like options, "-1" and "--back", must land behind "--", while the real flag
// stays in front of it. Were they placed before it, "--back" would switch on an option of the
// route command.
TEST(CommandEndpoints, PutValuesAfterTheOptionsSoThatNoneIsReadAsAnOption) {
  const CommandEndpoint* route = FindCommandEndpoint("/api/route");
  ASSERT_NE(route, nullptr);
  const WebRequest request{"/api/route", {{"stops", "-1,--back,3"}, {"best_order", "1"}}};
  const RequestedCommand line = CommandLineOf(*route, request, "DB");
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.arguments, (std::vector<std::string>{"route", "DB", "--best-order", "--json", "--",
                                                      "-1", "--back", "3"}));
  // A prefix path needs something after its '/', and a path without one must match to its last
  // letter, so "/api/routes" is not taken for "/api/route".
  EXPECT_EQ(FindCommandEndpoint("/api/sector/"), nullptr);
  EXPECT_EQ(FindCommandEndpoint("/api/routes"), nullptr);
}

// An option's empty value would let the command line library take the
// next argument for it (the note "--json", say): it is refused, but for the
// lists of sectors and marks to avoid, where empty is none.
TEST(CommandEndpoints, AnEmptyOptionValueIsRefusedOrNone) {
  const CommandEndpoint* find = FindCommandEndpoint("/api/find");
  ASSERT_NE(find, nullptr);
  // The value of sells is valid, so the refusal can only come from the empty note.
  RequestedCommand line = CommandLineOf(*find, {"/api/find", {{"sells", "E"}, {"note", ""}}}, "DB");
  EXPECT_EQ(line.error, "query parameter 'note' needs a value");
  const CommandEndpoint* course = FindCommandEndpoint("/api/course");
  ASSERT_NE(course, nullptr);
  line = CommandLineOf(
      *course, {"/api/course", {{"from", "1"}, {"to", "4"}, {"avoid", ""}, {"avoid_marked", ""}}},
      "DB");
  EXPECT_EQ(line.error, "");
  // Both empty lists vanish from the line altogether, leaving no "--avoid=" behind.
  EXPECT_EQ(line.arguments, (std::vector<std::string>{"course", "DB", "--json", "--", "1", "4"}));
}

// A command's endpoint is made from its definition alone: a command the
// program does not have answers its route as it answers its command line,
// and every endpoint of the program is found at its definition's path.
TEST(CommandEndpoints, AreMadeFromTheCommandsDefinitions) {
  const ChartCommand* const probes[] = {&ProbeCommand, &PlainProbeCommand};
  const std::vector<CommandEndpoint> endpoints = EndpointsOf(probes);
  ASSERT_EQ(endpoints.size(), 1u);  // the plain probe has none
  const CommandEndpoint& probe = endpoints[0];
  EXPECT_EQ(probe.path, "/api/probe/");
  EXPECT_EQ(probe.command, "probe");
  // The 2 after the prefix becomes the argument and the query's depth becomes an option joined by
  // '='. No database is opened here; "DB" is just the second word.
  EXPECT_EQ(CommandLineOf(probe, {"/api/probe/2", {{"depth", "3"}}}, "DB").arguments,
            (std::vector<std::string>{"probe", "DB", "--depth=3", "--json", "--", "2"}));

  const auto universe =
      UniverseFromDatabase(std::string(EmptyDatabaseHead) + "1 1 2 -1 0\r\n2 1 1 -1 0\r\n");
  struct Case {
    WebRequest request;
    int status;
    std::string body;
  };
  // The two refusals come from different places: 1001 passes CommandLineOf and is rejected by the
  // command, whose first error line becomes the body, while "deep" is rejected by CommandLineOf
  // before the command runs.
  const Case cases[] = {
      {{"/api/probe/2", {{"depth", "3"}}}, 200, "{\"at\":2,\"depth\":3}\n"},
      {{"/api/probe/1", {}}, 200, "{\"at\":1,\"depth\":1}\n"},  // exit 1: nothing found
      {{"/api/probe/1001", {}},
       400,
       "halcyra-chart: AT: '1001' is not a sector number (1 to 1000)\n"},
      {{"/api/probe/2", {{"deep", "3"}}},
       400,
       "unknown query parameter 'deep' (/api/probe/ takes: depth)\n"},
  };
  for (const Case& c : cases) {
    // A new store for each case, so that no answer can come from an earlier one.
    KeptAnswers kept;
    // The probes are handed over as extra commands because ChartCommands() does not list them;
    // without them the command line would name an unknown command.
    const WebAnswer answer = AnswerCommandEndpoint(probe, c.request, "DB", *universe, kept, probes);
    EXPECT_EQ(answer.status, c.status) << c.request.path;
    EXPECT_EQ(answer.body, c.body) << c.request.path;
  }

  for (const ChartCommand* command : ChartCommands()) {
    if (command->web.path.empty()) continue;
    const std::string path(command->web.path);
    // A path ending in '/' is found only with something after it, so "1" is added. A command whose
    // path is hidden by an earlier row's prefix would fail the name check below.
    const CommandEndpoint* found = FindCommandEndpoint(path.ends_with('/') ? path + "1" : path);
    ASSERT_NE(found, nullptr) << path;
    EXPECT_EQ(found->command, command->name) << path;
    EXPECT_EQ(found->kept, command->web.kept) << path;
  }
}

}  // namespace
}  // namespace halcyra::testing
