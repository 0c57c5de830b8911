/*
 * Searches once from the start, reads one shortest course out of that search, and reuses it to
 * list the shortest courses when asked. The list is made only if ListedCourseCount accepts its
 * size; otherwise tooMany is set, and TooManyCoursesReason can word the refusal.
 */
#include "chart/figures/course_figures.h"

#include <memory>

#include "chart/figures/course_search.h"
#include "chart/figures/figure_tools.h"

namespace halcyra {

CourseFigures ComputeCourse(const Universe& universe, SectorNumber from, SectorNumber to,
                            const std::vector<SectorNumber>& avoid, bool all, long long limit) {
  CourseFigures figures;
  figures.from = from;
  figures.to = to;
  figures.all = all;
  figures.limit = limit;
  auto avoided = std::make_unique<AvoidSet>();
  figures.avoid = MarkAvoided(avoid, from, to, *avoided);
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, from, avoided.get(), *search);
  // CourseTo fills slots 0 to length, and a shortest course repeats no sector, so this is room
  // enough; resize then cuts it to the course, or to nothing.
  std::vector<SectorNumber> course(static_cast<std::size_t>(universe.sectorCount) + 1);
  const int sectors = CourseTo(*search, to, course.data());
  course.resize(sectors);
  figures.course = std::move(course);
  figures.shortestCourses = sectors ? search->courses[to] : 0;
  if (all && sectors) {
    figures.tooMany = ListedCourseCount(figures.shortestCourses, sectors, limit) < 0;
    if (!figures.tooMany) FindShortestCourses(universe, *search, to, limit, figures.courses);
  }
  return figures;
}

std::string TooManyCoursesReason(const CourseFigures& figures) {
  const auto sectors = static_cast<long long>(figures.course.size());
  // The limit is reported only when below the number of courses: of 200 courses, limit 50 gives
  // 50, limit 500 gives 200.
  const bool limited =
      figures.limit > 0 && static_cast<std::uint64_t>(figures.limit) < figures.shortestCourses;
  const std::string asked = limited ? std::to_string(figures.limit)
                            : figures.shortestCourses == ManyCourses
                                ? "at least " + std::to_string(ManyCourses)
                                : std::to_string(figures.shortestCourses);
  // Needs a non-empty course, which tooMany implies, because its length is the divisor.
  return "course --all: " + asked + " courses of " + std::to_string(sectors) +
         " sectors are more than the " + std::to_string(MaxListedSectors) +
         " sectors an answer lists; give --limit " + std::to_string(MaxListedSectors / sectors) +
         " or less";
}

}  // namespace halcyra
