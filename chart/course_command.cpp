// course DATABASE FROM TO [--avoid LIST]: one shortest course, its length
// and how many shortest courses there are.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "chart/course_search.h"

namespace halcyra {

namespace {

struct CourseOptions {
  SectorNumber from = 0;
  SectorNumber to = 0;
  std::string avoid;
};

// Reads "3,17,250" into avoid; false when an item is not a sector number.
bool ParseAvoidList(std::string_view list, AvoidSet& avoid, std::string& bad) {
  avoid = {};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(start, comma - start);
    SectorNumber sector = 0;
    if (!ParseSectorNumber(item, sector)) {
      bad = item;
      return false;
    }
    avoid.avoided[sector] = true;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

std::string CoursesText(std::uint64_t courses) {
  if (courses == ManyCourses)
    return "at least " + std::to_string(ManyCourses) + " shortest courses";
  return std::to_string(courses) + (courses == 1 ? " shortest course" : " shortest courses");
}

std::string AvoidedText(const AvoidSet& avoid) {
  std::string text;
  for (int s = 1; s <= MaxSector; ++s) {
    if (!avoid.avoided[s]) continue;
    text += text.empty() ? " avoiding " : ", ";
    text += std::to_string(s);
  }
  return text;
}

int AnswerCourse(const CourseOptions& options, const ChartQuestion& question) {
  AvoidSet avoid{};
  std::string bad;  // the list was checked when it was read
  if (!options.avoid.empty()) ParseAvoidList(options.avoid, avoid, bad);
  // A course starts and ends where it was asked to; --avoid names the
  // sectors it may not pass through.
  avoid.avoided[options.from] = false;
  avoid.avoided[options.to] = false;

  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(question.universe, options.from, &avoid, *search);
  SectorNumber course[MaxSector + 1];
  const int sectors = CourseTo(*search, options.to, course);
  const std::uint64_t courses = sectors ? search->courses[options.to] : 0;

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "from");
    JsonNumber(json, options.from);
    JsonKey(json, "to");
    JsonNumber(json, options.to);
    JsonKey(json, "avoid");
    JsonBeginArray(json, JsonLayout::Line);
    for (int s = 1; s <= MaxSector; ++s) {
      if (avoid.avoided[s]) JsonNumber(json, s);
    }
    JsonEnd(json);
    JsonKey(json, "length");
    if (sectors) {
      JsonNumber(json, sectors - 1);
    } else {
      JsonNull(json);
    }
    JsonKey(json, "sectors");
    JsonSectors(json, course, sectors);
    JsonKey(json, "shortest_courses");
    JsonUnsigned(json, courses);
    JsonKey(json, "shortest_courses_saturated");
    JsonBool(json, courses == ManyCourses);
    JsonEnd(json);
    WriteJson(question.out, json);
  } else if (sectors == 0) {
    question.out << "No known course from " << options.from << " to " << options.to
                 << AvoidedText(avoid) << ".\n";
  } else {
    question.out << "Course from " << options.from << " to " << options.to << AvoidedText(avoid)
                 << ": " << sectors - 1 << (sectors == 2 ? " warp, " : " warps, ")
                 << CoursesText(courses) << '\n';
    for (int i = 0; i < sectors; ++i) question.out << (i ? " > " : "") << course[i];
    question.out << '\n';
  }
  return sectors ? ChartExitAnswered : ChartExitNothing;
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
      ->add_option("--avoid", options->avoid,
                   "comma-separated sectors no course passes through (FROM and TO are never "
                   "avoided)")
      ->check(CLI::Validator(
          [](std::string& list) {
            AvoidSet avoid{};
            std::string bad;
            if (ParseAvoidList(list, avoid, bad)) return std::string();
            return "'" + bad + "' is not a sector number (1 to " + std::to_string(MaxSector) + ")";
          },
          "LIST", "sector list"));
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerCourse(*options, question);
  });
}

}  // namespace halcyra
