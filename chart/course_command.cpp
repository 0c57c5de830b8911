// The course command of halcyra-chart: one shortest course (or every one), its
// length and how many shortest courses there are.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/chart_diagnostic.h"
#include "chart/option_lists.h"
#include "chart/writers/course_answers.h"

namespace halcyra {

using enum ParameterUse;

namespace {

// Serves both as the starting value of the limit and in its help text, so the two cannot disagree.
constexpr int DefaultLimit = 20;

struct CourseOptions {
  SectorNumber from = 0;
  SectorNumber to = 0;
  AvoidOptions avoid;
  bool all = false;
  int limit = DefaultLimit;
};

int AnswerCourse(const CourseOptions& options, const ChartQuestion& question) {
  const CourseFigures figures =
      ComputeCourse(question.universe, options.from, options.to,
                    AvoidedSectors(question.universe, options.avoid), options.all, options.limit);
  // Refused before anything is presented, so the answer stream stays empty. For example, 4194304
  // courses of 45 sectors exceed the 16777216 sectors an answer lists; 16777216 / 45 rounds down
  // to 372827, the largest limit that fits.
  if (figures.tooMany) {
    ChartDiagnostic(question.err) << TooManyCoursesReason(figures) << '\n';
    return ChartExitError;
  }
  PresentFigures(question, figures, WriteCourseJson, WriteCourseText);
  // An empty course means that no course was found. A course from a sector to itself still holds
  // that one sector, so it counts as answered.
  return figures.course.empty() ? ChartExitNothing : ChartExitAnswered;
}

void DefineCourse(CLI::App* command, ChartRun& run) {
  // Shared with the answer below: CLI11 writes into these fields during the parse, after this
  // function has returned, and the answer reads them later still.
  auto options = std::make_shared<CourseOptions>();
  command->add_option("FROM", options->from, "the sector the course starts in")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  command->add_option("TO", options->to, "the sector the course ends in")
      ->required()
      ->transform(SectorNumberCheck(run.sectorCount));
  AddAvoidOptions(command, options->avoid, run.sectorCount,
                  "sectors no course passes through (FROM and TO are never avoided)");
  CLI::Option* all = command->add_flag(
      "--all", options->all, "every shortest course, in the order of the warps of each sector");
  // Given without --all, --limit is a usage error. When it is left out the field keeps 20, so of
  // 32 shortest courses --all lists 20, and --limit 0 lists all 32.
  command
      ->add_option("--limit", options->limit,
                   "with --all, the most courses shown (default " + std::to_string(DefaultLimit) +
                       "; 0: all)")
      ->transform(CountCheck())
      ->needs(all);
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerCourse(*options, question);
  });
}

}  // namespace

const ChartCommand CourseCommand{
    "course",
    "One shortest course from FROM to TO along known warps.",
    "course DATABASE FROM TO [--all [--limit N]] [--avoid LIST|@FILE]... "
    "[--avoid-marked MARK]... [--json]",
    DefineCourse,
    {"/api/course",
     {{"from", Argument, {}},
      {"to", Argument, {}},
      {"avoid", Option, "--avoid"},
      {"avoid_marked", Option, "--avoid-marked"},
      {"all", Flag, "--all"},
      {"limit", Option, "--limit"}}},
};

}  // namespace halcyra
