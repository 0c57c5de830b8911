#include "chart/figures/shortest_courses.h"

#include <limits>
#include <new>

namespace halcyra {

namespace {

// Whether slot j of sector repeats the destination of an earlier slot, as
// the course search skips it.
bool RepeatsEarlierSlot(const SectorRecord& sector, int j) {
  for (int k = 1; k < j; ++k) {
    if (sector.warps[k] == sector.warps[j]) return true;
  }
  return false;
}

// Marks in onCourse the sectors on some shortest course from the search's
// origin to destination: walking back from it, the sectors one warp nearer
// the origin with a warp into a marked one. Sectors are taken farthest
// first, so each is marked before its own predecessors are looked at.
void MarkCourseSectors(const Universe& universe, const CourseSearch& search,
                       SectorNumber destination, std::vector<char>& onCourse) {
  onCourse.assign(static_cast<std::size_t>(universe.sectorCount) + 1, 0);
  onCourse[destination] = 1;
  const IncomingWarps& incoming = universe.incoming;
  for (int i = search.reached - 1; i >= 0; --i) {
    const SectorNumber to = search.order[i];
    if (!onCourse[to] || to == search.origin) continue;
    for (int k = incoming.start[to]; k < incoming.start[to + 1]; ++k) {
      const SectorNumber from = incoming.from[k];
      if (search.length[from] != NoCourse && search.length[from] == search.length[to] - 1) {
        onCourse[from] = 1;
      }
    }
  }
}

// How many courses of `sectors` sectors each can be held, at most wanted.
std::int64_t HeldCount(std::uint64_t wanted, int sectors) {
  const std::uint64_t most =
      std::numeric_limits<std::size_t>::max() / sizeof(int) / static_cast<std::uint64_t>(sectors);
  if (wanted > most ||
      wanted > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw std::bad_alloc();
  return static_cast<std::int64_t>(wanted);
}

}  // namespace

std::int64_t ListedCourseCount(std::uint64_t counted, int sectors, std::int64_t limit) {
  const std::uint64_t wanted =
      limit > 0 && static_cast<std::uint64_t>(limit) < counted ? limit : counted;
  if (counted == ManyCourses && limit <= 0) return -1;
  if (wanted > static_cast<std::uint64_t>(MaxListedSectors / sectors)) return -1;
  return static_cast<std::int64_t>(wanted);
}

void FindShortestCourses(const Universe& universe, const CourseSearch& search,
                         SectorNumber destination, std::int64_t limit, ShortestCourses& found) {
  found.count = 0;
  found.sectors.clear();
  found.length = search.length[destination];
  if (found.length == NoCourse) return;
  const int sectors = found.length + 1;
  const std::uint64_t counted = search.courses[destination];
  const std::uint64_t wanted =
      limit > 0 && static_cast<std::uint64_t>(limit) < counted ? limit : counted;
  const std::int64_t held = HeldCount(wanted, sectors);
  found.sectors.resize(static_cast<std::size_t>(held) * sectors);

  std::vector<char> onCourse;
  MarkCourseSectors(universe, search, destination, onCourse);
  // The walk: path[0..depth] so far, slot[d] the warp slot of path[d] to try
  // next.
  std::vector<int> path(sectors);
  std::vector<int> slot(sectors, 1);
  path[0] = search.origin;
  int depth = 0;
  while (depth >= 0 && found.count < held) {
    if (depth == found.length) {
      int* course = found.sectors.data() + found.count * sectors;
      for (int i = 0; i < sectors; ++i) course[i] = path[i];
      ++found.count;
      --depth;
      continue;
    }
    const SectorRecord& sector = universe.sectors[path[depth]];
    int& j = slot[depth];
    bool stepped = false;
    for (; j <= sector.warpCount && !stepped; ++j) {
      const SectorNumber to = sector.warps[j];
      if (to < 1 || to > universe.sectorCount || !onCourse[to]) continue;
      if (search.length[to] != depth + 1 || RepeatsEarlierSlot(sector, j)) continue;
      path[depth + 1] = to;
      slot[depth + 1] = 1;
      stepped = true;
    }
    depth += stepped ? 1 : -1;
  }
  found.sectors.resize(static_cast<std::size_t>(found.count) * sectors);
}

}  // namespace halcyra
