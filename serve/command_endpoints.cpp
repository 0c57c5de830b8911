/*
 * Turns a web request into a command line, runs it on the loaded universe and wraps the output as
 * a web answer. The endpoint table is built once from the commands' definitions;
 * FindCommandEndpoint picks a row by path, and CommandLineOf checks the query against that row's
 * parameters. AnswerCommandEndpoint runs the line, after a look in the kept answers when the
 * endpoint keeps them. A refused query ends with status 400 before any command runs.
 */
#include "serve/command_endpoints.h"

#include <optional>
#include <sstream>
#include <utility>

#include "chart/chart_commands.h"
#include "chart/chart_program.h"

namespace halcyra {

namespace {

using enum ParameterUse;

// Empty items are kept as empty words: "1,,4" adds "1", "" and "4", and an empty list adds one
// empty word. The loop runs while start equals the size, which is what yields the word after a
// final comma.
void AddList(std::string_view list, std::vector<std::string>& arguments) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    arguments.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
}

std::string ParameterNames(const CommandEndpoint& endpoint) {
  std::string names;
  for (const QueryParameter& parameter : endpoint.parameters) {
    names += names.empty() ? "" : ", ";
    names += parameter.name;
  }
  return names.empty() ? "none" : names;
}

const QueryParameter* FindParameter(const CommandEndpoint& endpoint, std::string_view name) {
  for (const QueryParameter& parameter : endpoint.parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

// Returns text with each NUL shown as \0, for a reason that shows all of it.
std::string NulsShown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\0') {
      shown += "\\0";
    } else {
      shown += c;
    }
  }
  return shown;
}

WebAnswer Refusal(const std::string& reason) {
  return WebAnswer{400, "text/plain; charset=utf-8", reason + "\n"};
}

}  // namespace

// The endpoints hold views of the paths, names and parameter tables, not copies, so what those
// point at must outlive the result.
std::vector<CommandEndpoint> EndpointsOf(std::span<const ChartCommand* const> commands) {
  std::vector<CommandEndpoint> endpoints;
  for (const ChartCommand* command : commands) {
    const WebEndpoint& web = command->web;
    if (web.path.empty()) continue;
    endpoints.push_back({web.path, command->name, web.parameters, web.kept});
  }
  return endpoints;
}

const std::vector<CommandEndpoint>& CommandEndpoints() {
  static const std::vector<CommandEndpoint> endpoints = EndpointsOf(ChartCommands());
  return endpoints;
}

// A path ending in '/' matches by prefix and needs something after it: "/api/sector/787" finds
// "/api/sector/", but "/api/sector/" alone does not. Other paths must match exactly, and the first
// match in table order wins.
const CommandEndpoint* FindCommandEndpoint(std::string_view path) {
  for (const CommandEndpoint& endpoint : CommandEndpoints()) {
    if (endpoint.path.ends_with('/') ? path.starts_with(endpoint.path) && path != endpoint.path
                                     : path == endpoint.path) {
      return &endpoint;
    }
  }
  return nullptr;
}

RequestedCommand CommandLineOf(const CommandEndpoint& endpoint, const WebRequest& request,
                               const std::string& databaseName) {
  RequestedCommand line;
  std::vector<std::string> options;
  std::vector<std::string> positional;
  // For an endpoint without a final '/', the cut starts at the end of the request's path and
  // leaves nothing. The request's path must be at least as long as the endpoint's, as it is after
  // FindCommandEndpoint, or substr throws.
  const std::string_view fromPath =
      std::string_view(request.path)
          .substr(endpoint.path.ends_with('/') ? endpoint.path.size() : request.path.size());
  // A command line's words end at a NUL: one inside a value would cut it.
  if (fromPath.find('\0') != std::string_view::npos) {
    line.error = "'" + NulsShown(fromPath) + "' holds a NUL byte";
    return line;
  }
  if (endpoint.path.ends_with('/')) AddList(fromPath, positional);
  for (const auto& [name, value] : request.query) {
    if (value.find('\0') != std::string::npos || name.find('\0') != std::string::npos) {
      line.error = "query parameter '" + NulsShown(name) + "' value '" + NulsShown(value) +
                   "' holds a NUL byte";
      return line;
    }
    const QueryParameter* parameter = FindParameter(endpoint, name);
    if (!parameter) {
      line.error = "unknown query parameter '" + name + "' (" + std::string(endpoint.path) +
                   " takes: " + ParameterNames(endpoint) + ")";
      return line;
    }
    if (request.query.count(name) > 1) {
      line.error = "query parameter '" + name + "' given more than once";
      return line;
    }
    switch (parameter->use) {
      case Argument:
        positional.push_back(value);
        break;
      case Arguments:
        AddList(value, positional);
        break;
      case Option:
        // The web map names no files: an address must not read the disk.
        if (parameter->option == "--avoid" && value.starts_with('@')) {
          line.error = "query parameter '" + name + "' takes sectors, not @FILE";
          return line;
        }
        if (value.empty()) {
          // The command line library would take the next argument for an
          // empty value; an empty list of sectors to avoid is none.
          if (parameter->option == "--avoid" || parameter->option == "--avoid-marked") break;
          line.error = "query parameter '" + name + "' needs a value";
          return line;
        }
        // Joined with '=' into one word, so that a value starting with '-' stays the option's
        // value.
        options.push_back(std::string(parameter->option) + "=" + value);
        break;
      case Flag:
        if (value == "1" || value.empty()) {
          options.emplace_back(parameter->option);
        } else if (value != "0") {
          line.error = "query parameter '";
          line.error += name;
          line.error += "' is 1 or 0, not '";
          line.error += value;
          line.error += "'";
          return line;
        }
        break;
    }
  }
  // Arguments keep the table's order whatever the query's order.
  std::vector<std::string> ordered;
  // The query map runs through its names in sorted order, which need not be the order the command
  // expects. This second pass follows the endpoint's table instead, and a parameter left out of
  // the query adds no word.
  for (const QueryParameter& parameter : endpoint.parameters) {
    if (parameter.use != Argument) continue;
    const auto given = request.query.find(std::string(parameter.name));
    if (given != request.query.end()) ordered.push_back(given->second);
  }
  if (!ordered.empty()) positional = ordered;
  line.arguments = {std::string(endpoint.command), databaseName};
  line.arguments.insert(line.arguments.end(), options.begin(), options.end());
  line.arguments.emplace_back("--json");
  line.arguments.emplace_back("--");
  line.arguments.insert(line.arguments.end(), positional.begin(), positional.end());
  return line;
}

WebAnswer AnswerCommandEndpoint(const CommandEndpoint& endpoint, const WebRequest& request,
                                const std::string& databaseName, const Universe& universe,
                                KeptAnswers& kept,
                                std::span<const ChartCommand* const> moreCommands) {
  const RequestedCommand line = CommandLineOf(endpoint, request, databaseName);
  if (!line.error.empty()) return Refusal(line.error);
  std::string question;
  // For from=1 and to=500 the key is the words course, the database name, --json, --, 1 and 500,
  // each ended by a NUL, so "1","23" and "12","3" differ. Parameters come sorted by name or in
  // table order, so their order in the address does not make a second key.
  if (endpoint.kept) {
    // The command line names the question: NUL cannot be part of a word.
    for (const std::string& word : line.arguments) question.append(word).push_back('\0');
    if (std::optional<WebAnswer> answer = kept.Find(question)) return std::move(*answer);
  }
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = AnswerCommandLine(line.arguments, universe, out, err, moreCommands);
  // Exit code 1 is an answer too, such as a search that found nothing. Only these two outcomes are
  // kept; a refusal is worked out again each time.
  if (exitCode == 0 || exitCode == 1) {
    WebAnswer answer{200, "application/json", out.str()};
    if (endpoint.kept) kept.Keep(question, answer);
    return answer;
  }
  const std::string reason = err.str();
  // Without a newline, find returns npos and the whole text is taken. Refusal puts the newline
  // back.
  return Refusal(reason.substr(0, reason.find('\n')));
}

const std::vector<WebRequest>& RequestsToKeepAhead() {
  static const std::vector<WebRequest> requests = [] {
    std::vector<WebRequest> all;
    for (const CommandEndpoint& endpoint : CommandEndpoints()) {
      // A kept endpoint needs a path without a final '/', because its bare path would not be
      // matched to it and AnswersAhead dereferences what FindCommandEndpoint returns.
      if (endpoint.kept) all.push_back({std::string(endpoint.path), {}});
    }
    all.push_back({"/api/traffic", {{"weights", "uniform"}}});
    all.push_back({"/api/traffic", {{"limit", "100"}}});  // the web map's traffic overlay
    return all;
  }();
  return requests;
}

}  // namespace halcyra
