// The web map's questions are the command line's: each endpoint of the API
// is a command of halcyra-chart, its query parameters the command's
// arguments and options, its answer the command's --json answer. The
// endpoints are made from the commands' definitions (their WebEndpoint).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_command.h"
#include "serve/kept_answers.h"
#include "serve/local_server.h"
#include "universe/universe.h"

namespace halcyra {

// One endpoint of the API: the web endpoint of the command it asks.
struct CommandEndpoint {
  std::string_view path;     // "/api/course", or "/api/sector/" taking the rest as arguments
  std::string_view command;  // "course"
  std::span<const QueryParameter> parameters;
  bool kept = false;  // its answers are kept for each version of the universe
};

// Returns the endpoints of those of commands that have one, in their order.
std::vector<CommandEndpoint> EndpointsOf(std::span<const ChartCommand* const> commands);

// Every command endpoint of the program, made from ChartCommands().
const std::vector<CommandEndpoint>& CommandEndpoints();

// Returns the endpoint that answers path, or nullptr.
const CommandEndpoint* FindCommandEndpoint(std::string_view path);

// The command line a request asks, or why it cannot be one.
struct RequestedCommand {
  std::vector<std::string> arguments;  // {"course", DATABASE, ..., "--json"}
  std::string error;                   // one line when the query is refused
};

// Returns the command line of request to endpoint, for the database named
// databaseName: options first, then --json, then "--" and the arguments,
// so that no value is read as an option.
RequestedCommand CommandLineOf(const CommandEndpoint& endpoint, const WebRequest& request,
                               const std::string& databaseName);

// Answers request to endpoint from universe: the command's JSON with 200
// when it answers (exit 0 or 1), its one-line reason with 400 otherwise.
// The answers of a kept endpoint are looked up in, and added to, kept.
// moreCommands are the commands beyond ChartCommands() that may answer, as
// AnswerCommandLine takes them.
WebAnswer AnswerCommandEndpoint(const CommandEndpoint& endpoint, const WebRequest& request,
                                const std::string& databaseName, const Universe& universe,
                                KeptAnswers& kept,
                                std::span<const ChartCommand* const> moreCommands = {});

// Returns the requests whose answers are worth having before they are
// asked: each kept endpoint without a query, traffic of both weights and
// the busiest hundred that the page's traffic overlay asks.
const std::vector<WebRequest>& RequestsToKeepAhead();

}  // namespace halcyra
