// The figures of halcyra-chart's course answer: one shortest course from one
// sector to another, or every one, which its writers
// (chart/writers/course_answers.h) present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/figures/shortest_courses.h"
#include "universe/universe.h"

namespace halcyra {

// course: one shortest course, or with --all every one.
struct CourseFigures {
  SectorNumber from = 0;
  SectorNumber to = 0;
  std::vector<SectorNumber> avoid;    // avoided, ascending; never from or to
  std::vector<SectorNumber> course;   // from .. to; empty: no known course
  std::uint64_t shortestCourses = 0;  // ManyCourses when saturated; 0 without a course
  bool all = false;                   // --all: courses lists the shortest courses
  long long limit = 0;                // with all: the most listed, 0 for all
  ShortestCourses courses;            // with all: those listed, in depth-first order
  bool tooMany = false;               // with all: refused, as more than MaxListedSectors sectors
};

// Finds one shortest course from from to to that passes through none of
// avoid (ascending; from and to are never avoided) and, when all is set,
// the shortest courses a limit of limit (0: all) asks for, or tooMany.
CourseFigures ComputeCourse(const Universe& universe, SectorNumber from, SectorNumber to,
                            const std::vector<SectorNumber>& avoid, bool all = false,
                            long long limit = 0);

// Returns the one-line reason figures.tooMany refuses the list.
std::string TooManyCoursesReason(const CourseFigures& figures);

}  // namespace halcyra
