// Test fixtures of the commands' definitions: a command that halcyra-chart
// does not have, defined as each of its own commands is, so that a test sees
// what a definition alone makes (its help, its usage line, its answer and
// its web map endpoint); what a definition's command line takes; and the
// words of a usage line or synopsis.
#pragma once

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_command.h"

namespace halcyra::testing {

struct ProbeOptions {
  SectorNumber at = 0;
  int depth = 1;
};

// probe DATABASE AT [--depth N] [--json]: answers "probed AT to depth N"
// (or {"at":AT,"depth":N}), ChartExitNothing for sector 1.
inline void DefineProbe(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<ProbeOptions>();
  command->add_option("AT", options->at, "the sector the probe starts from")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  command->add_option("--depth", options->depth, "how many warps deep the probe goes")
      ->transform(CountCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    if (question.json) {
      question.out << "{\"at\":" << options->at << ",\"depth\":" << options->depth << "}\n";
    } else {
      question.out << "probed " << options->at << " to depth " << options->depth << "\n";
    }
    return options->at == 1 ? ChartExitNothing : ChartExitAnswered;
  });
}

inline const ChartCommand ProbeCommand{
    "probe",
    "Probes the sectors around one sector, as deep as asked.",
    "probe DATABASE AT [--depth N] [--json]",
    DefineProbe,
    {"/api/probe/", {{"depth", ParameterUse::Option, "--depth"}}},
};

// The same command under another name, taking no --json.
inline const ChartCommand PlainProbeCommand{
    "plain-probe",
    "Probes as probe does, in words only.",
    "plain-probe DATABASE AT [--depth N]",
    DefineProbe,
    {},
    false,
};

// One option of a command: its spellings ("-o", "--output") and whether it
// takes no value.
struct DefinedOption {
  std::vector<std::string> spellings;
  bool flag = false;
};

// What the command line of a definition takes: its arguments in order, in
// lower case ("database", "from"), and its options but the ones every
// command shares (--help, --sectors, --json).
struct DefinedCommandLine {
  std::vector<std::string> arguments;
  std::vector<DefinedOption> options;
  bool json = false;  // takes --json

  // Returns the option spelt spelling, or nullptr.
  const DefinedOption* Find(std::string_view spelling) const {
    for (const DefinedOption& option : options) {
      if (std::find(option.spellings.begin(), option.spellings.end(), spelling) !=
          option.spellings.end()) {
        return &option;
      }
    }
    return nullptr;
  }
};

// Registers definition as the program does and reads back what it takes.
inline DefinedCommandLine CommandLineOfDefinition(const ChartCommand& definition) {
  CLI::App app;
  ChartRun run;
  const CLI::App* command = AddChartCommand(app, run, definition);
  DefinedCommandLine line;
  for (const CLI::Option* option : command->get_options()) {
    if (!option->nonpositional()) {
      std::string name = option->get_name();
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      line.arguments.push_back(name);
      continue;
    }
    DefinedOption defined;
    for (const std::string& name : option->get_snames()) defined.spellings.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) defined.spellings.push_back("--" + name);
    defined.flag = option->get_expected_max() == 0;
    const std::string& first = defined.spellings.back();
    if (first == "--json") line.json = true;
    if (first == "--help" || first == "--sectors" || first == "--json") continue;
    line.options.push_back(defined);
  }
  return line;
}

// The words of a usage line or synopsis ("course DATABASE FROM TO [--all
// [--limit N]] (--port CLASS | --star-dock)"), in lower case: the arguments
// before the first option, each once ("database", "from", "to"; "stop stop
// [stop ...]" is "stop"), and every option named ("--all", "--limit").
struct UsageWords {
  std::string command;
  std::vector<std::string> arguments;
  std::vector<std::string> options;
  bool anyOptions = false;  // says [OPTIONS] instead of naming them
};

inline UsageWords WordsOfUsage(std::string_view usage) {
  UsageWords words;
  std::istringstream in{std::string(usage)};
  in >> words.command;
  bool arguments = true;
  for (std::string word; in >> word;) {
    const bool grouped = word.find_first_of("[(") != std::string::npos;
    std::string plain;
    for (const char c : word) {
      if (c != '[' && c != ']' && c != '(' && c != ')') {
        plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    if (plain == "options") {
      words.anyOptions = true;
      continue;
    }
    std::istringstream alternatives(plain);
    for (std::string part; std::getline(alternatives, part, '|');) {
      if (part.starts_with("-")) {
        arguments = false;
        words.options.push_back(part);
        continue;
      }
      if (part.ends_with("...")) part.resize(part.size() - 3);
      if (arguments && !grouped && !part.empty() &&
          (words.arguments.empty() || words.arguments.back() != part)) {
        words.arguments.push_back(part);
      }
    }
  }
  return words;
}

}  // namespace halcyra::testing
