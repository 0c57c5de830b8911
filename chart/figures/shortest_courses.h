// Every distinct shortest course between two sectors, in the order a
// depth-first walk takes them following each sector's warps as the
// database lists them.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/figures/course_search.h"

namespace halcyra {

// The shortest courses found to one destination.
struct ShortestCourses {
  int length = NoCourse;     // warps of each course, or NoCourse when there is none
  std::int64_t count = 0;    // courses held
  std::vector<int> sectors;  // count courses of length + 1 sectors, one after the other
};

// Most sectors, all courses together, that one answer lists (64 MiB of
// them): more is refused before any is held.
inline constexpr std::int64_t MaxListedSectors = std::int64_t{1} << 24;

// Returns how many of counted courses of `sectors` sectors each a limit of
// limit (0: all) asks for, or -1 when they would come to more than
// MaxListedSectors sectors (always so for a saturated count and no limit).
std::int64_t ListedCourseCount(std::uint64_t counted, int sectors, std::int64_t limit);

// Returns the sectors of course `index` (0..count-1) of courses.
inline const int* CourseSectors(const ShortestCourses& courses, std::int64_t index) {
  return courses.sectors.data() + index * (courses.length + 1);
}

// Finds the shortest courses from search's origin to destination that
// search counts (search.courses[destination]; the avoid set of the search
// is honoured, as its courses never enter an avoided sector), at most limit
// of them (0: all), in the order of a depth-first walk from the origin that
// follows each sector's warps by slot, a destination listed twice taken
// once. Throws std::bad_alloc when the courses asked for cannot be held.
void FindShortestCourses(const Universe& universe, const CourseSearch& search,
                         SectorNumber destination, std::int64_t limit, ShortestCourses& found);

}  // namespace halcyra
