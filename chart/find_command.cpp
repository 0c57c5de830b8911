// The find command of halcyra-chart: every sector that meets a set of
// conditions, in sector order, each with its description line.
#include <memory>

#include "chart/chart_commands.h"
#include "chart/condition_options.h"
#include "chart/writers/find_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

// Shared by the two lambdas of DefineFind, so it lives on after that function returns: given takes
// the option values as parsed, conditions is filled from them in the callback.
struct FindOptions {
  ConditionOptions given;
  SectorConditions conditions;
};

int AnswerFind(const FindOptions& options, const ChartQuestion& question) {
  const FindFigures figures = ComputeFind(question.universe, options.conditions);
  PresentFigures(question, figures, WriteFindJson, WriteFindText);
  // An empty result is presented like any other, then reported through its own exit code.
  return figures.sectors.empty() ? ChartExitNothing : ChartExitAnswered;
}

void DefineFind(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<FindOptions>();
  AddConditionOptions(command, options->given);
  // Runs once the command line is parsed, as the values in given are not set before. It sets
  // run.answer rather than answering, since the universe comes later, with the question; run is
  // held by reference and must outlive the command.
  command->callback([command, options, &run] {
    options->conditions = ReadConditions(*command, options->given);
    run.answer = [options](const ChartQuestion& question) {
      return AnswerFind(*options, question);
    };
  });
}

}  // namespace

// The web names use underscores where the options have hyphens, so min_amount stands for
// --min-amount; Flag marks those that take no value.
const ChartCommand FindCommand{
    "find",
    "Every sector that meets the conditions, in sector order.",
    "find DATABASE [--port CLASS] [--buys GOODS] [--sells GOODS] [--min-amount N] [--unexplored] "
    "[--star-dock] [--dead-end] [--fighters] [--lane] [--note TEXT] [--json]",
    DefineFind,
    {"/api/find",
     {{"port", Option, "--port"},
      {"buys", Option, "--buys"},
      {"sells", Option, "--sells"},
      {"min_amount", Option, "--min-amount"},
      {"unexplored", Flag, "--unexplored"},
      {"star_dock", Flag, "--star-dock"},
      {"dead_end", Flag, "--dead-end"},
      {"fighters", Flag, "--fighters"},
      {"lane", Flag, "--lane"},
      {"note", Option, "--note"}}},
};

}  // namespace halcyra
