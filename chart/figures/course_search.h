// Shortest courses along known warps: a breadth-first search from one
// sector over fixed tables, with the number of distinct shortest courses.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

inline constexpr std::int32_t NoCourse = -1;

// The most shortest courses counted; larger counts stay at this value.
inline constexpr std::uint64_t ManyCourses = std::numeric_limits<std::uint64_t>::max();

// Sectors a course may not pass through, by sector number: room for the
// largest universe.
struct AvoidSet {
  std::vector<bool> avoided = std::vector<bool>(LargestSectorCount + 1);
};

// What one search found, by sector number 0..N (sized by the search);
// entry 0 is never reached.
struct CourseSearch {
  SectorNumber origin;
  std::vector<std::int32_t> length;    // warps from origin, or NoCourse
  std::vector<SectorNumber> previous;  // the sector before it on the first course found
  std::vector<std::uint64_t> courses;  // distinct shortest courses, saturating at ManyCourses
  std::vector<SectorNumber> order;     // sectors reached, by length, origin first
  int reached;                         // entries of order in use
};

// Searches from origin (1..N) along every known warp in its own
// direction, never entering the sectors of avoid (when given; origin is the
// start, and is reached whatever avoid holds). An unexplored sector is reached but leads nowhere,
// since its warps are unknown. A warp slot holding 0 is no warp.
void SearchCoursesFrom(const Universe& universe, SectorNumber origin, const AvoidSet* avoid,
                       CourseSearch& search);

// Searches backwards from destination (1..N): afterwards length[s]
// is the number of warps of the shortest course from s to destination, and
// previous[s] the next sector on such a course. Course counts are not kept.
void SearchCoursesTo(const Universe& universe, SectorNumber destination, CourseSearch& search);

// Writes the first shortest course found from the search's origin to
// destination into sectors (origin first, destination last; it needs
// length[destination] + 1 entries) and returns its number of sectors, or 0
// when no course is known.
int CourseTo(const CourseSearch& search, SectorNumber destination, SectorNumber* sectors);

}  // namespace halcyra
