#include "chart/figures/course_search.h"

namespace halcyra {

namespace {

void StartSearch(const Universe& universe, CourseSearch& search, SectorNumber origin) {
  search.origin = origin;
  const auto entries = static_cast<std::size_t>(universe.sectorCount) + 1;
  search.length.assign(entries, NoCourse);
  search.previous.assign(entries, 0);
  search.courses.assign(entries, 0);
  search.order.resize(entries);
  search.length[origin] = 0;
  search.courses[origin] = 1;
  search.order[0] = origin;
  search.reached = 1;
}

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > ManyCourses - b ? ManyCourses : a + b;
}

// Whether slot j of sector repeats a destination of an earlier slot: a
// database may list one warp twice, and it is still one way to go.
bool RepeatsEarlierSlot(const SectorRecord& sector, int j) {
  for (int k = 1; k < j; ++k) {
    if (sector.warps[k] == sector.warps[j]) return true;
  }
  return false;
}

}  // namespace

void SearchCoursesFrom(const Universe& universe, SectorNumber origin, const AvoidSet* avoid,
                       CourseSearch& search) {
  StartSearch(universe, search, origin);
  for (int next = 0; next < search.reached; ++next) {
    const SectorNumber from = search.order[next];
    const SectorRecord& sector = universe.sectors[from];
    const std::int32_t length = search.length[from] + 1;
    for (int j = 1; j <= sector.warpCount; ++j) {
      const SectorNumber to = sector.warps[j];
      if (to < 1 || to > universe.sectorCount) continue;
      if (avoid && avoid->avoided[to]) continue;
      if (RepeatsEarlierSlot(sector, j)) continue;
      if (search.length[to] == NoCourse) {
        search.length[to] = length;
        search.previous[to] = from;
        search.order[search.reached++] = to;
      }
      // Sectors are taken in order of length, so every course into `to`
      // one warp longer than `from`'s is counted before `to` is taken.
      if (search.length[to] == length) {
        search.courses[to] = SaturatingAdd(search.courses[to], search.courses[from]);
      }
    }
  }
}

void SearchCoursesTo(const Universe& universe, SectorNumber destination, CourseSearch& search) {
  StartSearch(universe, search, destination);
  const IncomingWarps& incoming = universe.incoming;
  for (int next = 0; next < search.reached; ++next) {
    const SectorNumber to = search.order[next];
    const std::int32_t length = search.length[to] + 1;
    // Every sector with a warp into `to` is explored, so it may be passed
    // through; the destination itself may be unexplored.
    for (int i = incoming.start[to]; i < incoming.start[to + 1]; ++i) {
      const SectorNumber from = incoming.from[i];
      if (search.length[from] != NoCourse) continue;
      search.length[from] = length;
      search.previous[from] = to;
      search.order[search.reached++] = from;
    }
  }
}

int CourseTo(const CourseSearch& search, SectorNumber destination, SectorNumber* sectors) {
  const int length = search.length[destination];
  if (length == NoCourse) return 0;
  SectorNumber at = destination;
  for (int i = length; i >= 0; --i) {
    sectors[i] = at;
    at = search.previous[at];
  }
  return length + 1;
}

}  // namespace halcyra
