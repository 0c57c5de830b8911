// course DATABASE FROM TO [--avoid LIST]: one shortest course, its length
// and how many shortest courses there are.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/option_lists.h"
#include "chart/writers/json_answers.h"
#include "chart/writers/text_answers.h"

namespace halcyra {

namespace {

struct CourseOptions {
  SectorNumber from = 0;
  SectorNumber to = 0;
  std::string avoidText;
  std::vector<SectorNumber> avoid;  // kept by the check of --avoid
};

int AnswerCourse(const CourseOptions& options, const ChartQuestion& question) {
  const CourseFigures figures =
      ComputeCourse(question.universe, options.from, options.to, options.avoid);
  PresentFigures(question, figures, WriteCourseJson, WriteCourseText);
  return figures.course.empty() ? ChartExitNothing : ChartExitAnswered;
}

}  // namespace

void AddCourseCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<CourseOptions>();
  CLI::App* command =
      AddChartCommand(app, run, "course", "One shortest course from FROM to TO along known warps.",
                      "course DATABASE FROM TO [--avoid LIST] [--json]");
  command->add_option("FROM", options->from, "the sector the course starts in")
      ->required()
      ->transform(SectorNumberCheck());
  command->add_option("TO", options->to, "the sector the course ends in")
      ->required()
      ->transform(SectorNumberCheck());
  command
      ->add_option("--avoid", options->avoidText,
                   "comma-separated sectors no course passes through (FROM and TO are never "
                   "avoided; an empty list: none)")
      ->check(SectorListCheck(options->avoid));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerCourse(*options, question);
  });
}

}  // namespace halcyra
