/*
 * Turns the finished figures of the course command into its JSON and text answers. Both take the
 * first course from one list of sectors and, when all courses were asked for, walk a second
 * structure that holds them by index. An empty first course means that no course is known: the
 * text answer then stops after one line, while the JSON answer keeps its keys and gives a null
 * length.
 */
#include "chart/writers/course_answers.h"

#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

std::string CoursesText(std::uint64_t courses) {
  // ManyCourses is where the count stops, so reaching it tells no more than a lower bound.
  if (courses == ManyCourses)
    return "at least " + std::to_string(ManyCourses) + " shortest courses";
  return std::to_string(courses) + (courses == 1 ? " shortest course" : " shortest courses");
}

}  // namespace

void WriteCourseJson(const CourseFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "from");
  JsonNumber(json, figures.from);
  JsonKey(json, "to");
  JsonNumber(json, figures.to);
  JsonKey(json, "avoid");
  WriteSectorList(json, figures.avoid);
  JsonKey(json, "length");
  if (figures.course.empty()) {
    JsonNull(json);
  } else {
    // The length counts warps, one fewer than the sectors: a course of 4 sectors has length 3, and
    // a course of one sector has length 0.
    JsonNumber(json, static_cast<long long>(figures.course.size()) - 1);
  }
  JsonKey(json, "sectors");
  WriteSectorList(json, figures.course);
  JsonKey(json, "shortest_courses");
  JsonUnsigned(json, figures.shortestCourses);
  JsonKey(json, "shortest_courses_saturated");
  JsonBool(json, figures.shortestCourses == ManyCourses);
  if (figures.all) {
    const ShortestCourses& courses = figures.courses;
    JsonKey(json, "courses");
    JsonBeginArray(json);
    for (std::int64_t i = 0; i < courses.count; ++i) {
      JsonBeginArray(json, JsonLayout::Line);
      const int* sectors = CourseSectors(courses, i);
      // The end is included because courses.length counts warps: with a length of 3, positions 0
      // to 3 are the 4 sectors.
      for (int k = 0; k <= courses.length; ++k) JsonNumber(json, sectors[k]);
      JsonEnd(json);
    }
    JsonEnd(json);
  }
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteCourseText(const CourseFigures& figures, std::ostream& out) {
  const auto sectors = static_cast<int>(figures.course.size());
  if (sectors == 0) {
    out << "No known course from " << figures.from << " to " << figures.to
        << AvoidedText(figures.avoid) << ".\n";
    return;
  }
  out << "Course from " << figures.from << " to " << figures.to << AvoidedText(figures.avoid)
      << ": " << sectors - 1 << (sectors == 2 ? " warp, " : " warps, ")
      << CoursesText(figures.shortestCourses);
  if (!figures.all) {
    out << '\n';
    for (int i = 0; i < sectors; ++i) out << (i ? " > " : "") << figures.course[i];
    out << '\n';
    return;
  }
  const ShortestCourses& courses = figures.courses;
  // Fewer courses may be held than were counted; with 10 held of 25, the line ends in "(10
  // shown)". The cast keeps the comparison between unsigned numbers.
  if (static_cast<std::uint64_t>(courses.count) < figures.shortestCourses) {
    out << " (" << courses.count << " shown)";
  }
  out << '\n';
  for (std::int64_t i = 0; i < courses.count; ++i) {
    const int* course = CourseSectors(courses, i);
    for (int k = 0; k <= courses.length; ++k) out << (k ? " > " : "") << course[k];
    out << '\n';
  }
}

}  // namespace halcyra
