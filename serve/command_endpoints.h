// The web map's questions are the command line's: each endpoint of the API
// is a command of halcyra-chart, its query parameters the command's
// arguments and options, its answer the command's --json answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "serve/kept_answers.h"
#include "serve/local_server.h"
#include "universe/universe.h"

namespace halcyra {

// How a query parameter becomes part of the command line.
enum class ParameterUse {
  Argument,   // the value is the next argument
  Arguments,  // the value is a comma-separated list of arguments
  Option,     // --OPTION=value
  Flag,       // 1 (or empty) gives --OPTION, 0 nothing
};

struct QueryParameter {
  std::string_view name;  // in the query: "from", "best_order"
  ParameterUse use;
  std::string_view option;  // the command's option, for Option and Flag: "--avoid"
};

struct CommandEndpoint {
  std::string_view path;     // "/api/course", or "/api/sector/" taking the rest as arguments
  std::string_view command;  // "course"
  std::vector<QueryParameter> parameters;
  // Whether its answers are kept for each version of the universe: the
  // analyses of the whole universe, which take no sector from the query.
  bool kept = false;
};

// Every command endpoint, in the order the manual lists them.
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
WebAnswer AnswerCommandEndpoint(const CommandEndpoint& endpoint, const WebRequest& request,
                                const std::string& databaseName, const Universe& universe,
                                KeptAnswers& kept);

// Returns the requests whose answers are worth having before they are
// asked: each kept endpoint without a query, traffic of both weights and
// the busiest hundred that the page's traffic overlay asks.
const std::vector<WebRequest>& RequestsToKeepAhead();

}  // namespace halcyra
