#include "serve/command_endpoints.h"

#include <optional>
#include <sstream>
#include <utility>

#include "chart/chart_program.h"

namespace halcyra {

namespace {

using enum ParameterUse;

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

WebAnswer Refusal(const std::string& reason) {
  return WebAnswer{400, "text/plain; charset=utf-8", reason + "\n"};
}

}  // namespace

const std::vector<CommandEndpoint>& CommandEndpoints() {
  static const std::vector<CommandEndpoint> endpoints{
      {"/api/course",
       "course",
       {{"from", Argument, {}},
        {"to", Argument, {}},
        {"avoid", Option, "--avoid"},
        {"all", Flag, "--all"},
        {"limit", Option, "--limit"}}},
      {"/api/sector/", "sector", {}},
      {"/api/nearest",
       "nearest",
       {{"from", Argument, {}},
        {"port", Option, "--port"},
        {"buys", Option, "--buys"},
        {"sells", Option, "--sells"},
        {"unexplored", Flag, "--unexplored"},
        {"star_dock", Flag, "--star-dock"},
        {"limit", Option, "--limit"},
        {"avoid", Option, "--avoid"}}},
      {"/api/pairs",
       "pairs",
       {{"min_amount", Option, "--min-amount"},
        {"limit", Option, "--limit"},
        {"from", Option, "--from"},
        {"within", Option, "--within"},
        {"sort", Option, "--sort"},
        {"avoid", Option, "--avoid"}}},
      {"/api/route",
       "route",
       {{"stops", Arguments, {}},
        {"best_order", Flag, "--best-order"},
        {"back", Flag, "--back"},
        {"avoid", Option, "--avoid"}}},
      {"/api/bubbles", "bubbles", {}, true},
      {"/api/deadends", "deadends", {}, true},
      {"/api/bottlenecks", "bottlenecks", {{"min_depth", Option, "--min-depth"}}, true},
      {"/api/traffic",
       "traffic",
       {{"weights", Option, "--weights"}, {"limit", Option, "--limit"}},
       true},
      {"/api/dispersion/", "dispersion", {}},
      {"/api/export", "export", {}},
  };
  return endpoints;
}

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
  if (endpoint.path.ends_with('/')) {
    AddList(std::string_view(request.path).substr(endpoint.path.size()), positional);
  }
  for (const auto& [name, value] : request.query) {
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
                                KeptAnswers& kept) {
  const RequestedCommand line = CommandLineOf(endpoint, request, databaseName);
  if (!line.error.empty()) return Refusal(line.error);
  std::string question;
  if (endpoint.kept) {
    // The command line names the question: NUL cannot be part of a word.
    for (const std::string& word : line.arguments) question.append(word).push_back('\0');
    if (std::optional<WebAnswer> answer = kept.Find(question)) return std::move(*answer);
  }
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = AnswerCommandLine(line.arguments, universe, out, err);
  if (exitCode == 0 || exitCode == 1) {
    WebAnswer answer{200, "application/json", out.str()};
    if (endpoint.kept) kept.Keep(question, answer);
    return answer;
  }
  const std::string reason = err.str();
  return Refusal(reason.substr(0, reason.find('\n')));
}

const std::vector<WebRequest>& RequestsToKeepAhead() {
  static const std::vector<WebRequest> requests = [] {
    std::vector<WebRequest> all;
    for (const CommandEndpoint& endpoint : CommandEndpoints()) {
      if (endpoint.kept) all.push_back({std::string(endpoint.path), {}});
    }
    all.push_back({"/api/traffic", {{"weights", "uniform"}}});
    all.push_back({"/api/traffic", {{"limit", "100"}}});  // the web map's traffic overlay
    return all;
  }();
  return requests;
}

}  // namespace halcyra
