/*
 * Answers questions about a universe by running the searches of the routes and traffic code and
 * copying their results into plain figures, ready for a writer. The functions change nothing in
 * the universe and share no state; each makes its own search tables, which are freed when it
 * returns. Avoided sectors must be marked before a search starts, since the search reads the
 * marks. Where a limit shortens the rows, the full count is kept beside them, so an answer can say
 * how many there were.
 */
#include "chart/figures/answer_figures.h"

#include <algorithm>
#include <memory>

#include "chart/figures/course_search.h"
#include "routes/bubbles.h"
#include "routes/controlled_sectors.h"
#include "routes/search_notes.h"
#include "traffic/sector_description.h"
#include "traffic/traffic_model.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// Returns a copy, which the caller needs because it fills the same SectorList again for its next
// question.
std::vector<SectorNumber> ListOf(const SectorList& list) {
  return list.sectors;
}

// Turns the null pointer of a sector without a port record into an empty optional, and copies the
// record otherwise, so the figures do not point into the universe.
std::optional<PortRecord> TradingOf(const Universe& universe, const RecordIndex& index,
                                    int sector) {
  const PortRecord* port = PortOf(universe, index, sector);
  if (!port) return std::nullopt;
  return *port;
}

}  // namespace

// Bit n of the set stands for letter n of GoodLetters. A set of 5, bits 0 and 2, gives the first
// and third letters, and an empty set gives an empty text.
std::string GoodsText(GoodsSet goods) {
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    if (goods & (1 << good)) text += GoodLetters[good];
  }
  return text;
}

// Marks the sectors in avoided and returns those really marked, so that an answer can name them.
// The ends of the course are passed over: avoiding 3 and 5 on a course from 3 marks only 5. Marks
// are only added, so the set must come in empty, and each sector must be a valid index into it.
std::vector<SectorNumber> MarkAvoided(const std::vector<SectorNumber>& avoid, SectorNumber from,
                                      SectorNumber to, AvoidSet& avoided) {
  std::vector<SectorNumber> marked;
  for (const SectorNumber sector : avoid) {
    if (sector == from || sector == to) continue;
    avoided.avoided[sector] = true;
    marked.push_back(sector);
  }
  return marked;
}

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
  // A shortest course passes through no sector twice, so room for every sector is enough. CourseTo
  // returns how many it wrote, 0 when there is no course, and the list is cut to that.
  std::vector<SectorNumber> course(static_cast<std::size_t>(universe.sectorCount) + 1);
  const int sectors = CourseTo(*search, to, course.data());
  course.resize(sectors);
  figures.course = std::move(course);
  figures.shortestCourses = sectors ? search->courses[to] : 0;
  if (all && sectors) {
    // The size of the listing is worked out before any course is listed, so a question with too
    // many costs only this count and leaves courses empty.
    figures.tooMany = ListedCourseCount(figures.shortestCourses, sectors, limit) < 0;
    if (!figures.tooMany) FindShortestCourses(universe, *search, to, limit, figures.courses);
  }
  return figures;
}

// Meant for figures with tooMany set. That implies a course of at least one sector, which the
// division below relies on.
std::string TooManyCoursesReason(const CourseFigures& figures) {
  const auto sectors = static_cast<long long>(figures.course.size());
  // The limit is known to be positive before it is made unsigned, as a negative one would turn
  // into a huge number. A limit at or above the number of courses cuts nothing, and the message
  // then names that number.
  const bool limited =
      figures.limit > 0 && static_cast<std::uint64_t>(figures.limit) < figures.shortestCourses;
  // ManyCourses is where the counting stops, so a count equal to it may stand for more and is
  // worded "at least".
  const std::string asked = limited ? std::to_string(figures.limit)
                            : figures.shortestCourses == ManyCourses
                                ? "at least " + std::to_string(ManyCourses)
                                : std::to_string(figures.shortestCourses);
  // The limit suggested is how many whole courses fit: if the ceiling were 1000 sectors, courses
  // of 8 would allow 125, and courses of 7 would allow 142, the remainder being dropped.
  return "course --all: " + asked + " courses of " + std::to_string(sectors) +
         " sectors are more than the " + std::to_string(MaxListedSectors) +
         " sectors an answer lists; give --limit " + std::to_string(MaxListedSectors / sectors) +
         " or less";
}

SectorFigures ComputeSectors(const Universe& universe, const std::vector<SectorNumber>& sectors) {
  SectorFigures figures;
  figures.starDock = universe.spaceDock;
  // Warps can be one-way, so the distances to and from the dock need a search each. Both are made
  // once, before the loop, and serve every sector asked about.
  auto fromDock = std::make_unique<CourseSearch>();
  auto toDock = std::make_unique<CourseSearch>();
  if (figures.starDock != 0) {
    SearchCoursesFrom(universe, universe.spaceDock, nullptr, *fromDock);
    SearchCoursesTo(universe, universe.spaceDock, *toDock);
  }
  RecordIndex index;
  IndexRecords(universe, index);
  auto list = std::make_unique<SectorList>();
  // Found once for the whole universe; the loop only looks up which bubble, if any, holds the
  // sector.
  const BubbleFigures bubbles = FindBubbles(universe, {1, 0, false});
  for (const SectorNumber sector : sectors) {
    const SectorRecord& record = universe.sectors[sector];
    SectorFacts facts;
    facts.sector = sector;
    facts.seen = IsSectorSeen(universe, index, sector);
    facts.explored = record.warpCount != 0;
    facts.description = TextOf(SectorDescription(universe, sector, "", -1));
    facts.portClass = record.portClass;
    facts.trading = TradingOf(universe, index, sector);
    facts.flags = record.flags;
    std::string_view note;
    // The note is copied into a string of its own, and stays unset when the sector has none.
    if (NoteOf(universe, sector, note)) facts.note = std::string(note);
    WarpsOut(universe, sector, *list);
    facts.warpsOut = ListOf(*list);
    WarpsIn(universe, sector, *list);
    facts.warpsIn = ListOf(*list);
    // Without a dock, sector number 0, neither search has run, so the distances must not be read
    // and keep their initial values.
    if (figures.starDock != 0) {
      facts.toStarDock = toDock->length[sector];
      facts.fromStarDock = fromDock->length[sector];
    }
    if (const Bubble* bubble = FindBubbleHolding(bubbles, sector)) {
      facts.bubbleGate = bubble->gate;
      facts.bubbleKind = BubbleKindName(bubble->kind);
    }
    figures.sectors.push_back(std::move(facts));
  }
  return figures;
}

NearestFigures ComputeNearest(const Universe& universe, SectorNumber from,
                              const SectorConditions& conditions, long long limit,
                              const std::vector<SectorNumber>& avoid) {
  NearestFigures figures;
  figures.from = from;
  figures.conditions = conditions;
  figures.limit = limit;
  auto avoided = std::make_unique<AvoidSet>();
  // There is only one end here, so from is passed as both and is the one sector that cannot be
  // avoided.
  figures.avoid = MarkAvoided(avoid, from, from, *avoided);
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, from, avoided.get(), *search);
  auto nearest = std::make_unique<NearestSectors>();
  const SectorMatcher matcher(universe, figures.conditions);
  FindNearest(*search, matcher, *nearest);
  RecordIndex index;
  IndexRecords(universe, index);
  figures.found = nearest->count;
  // The row count comes from the limit, while found above keeps the number of all matches.
  const int shown = ShownCount(limit, nearest->count);
  for (int i = 0; i < shown; ++i) {
    const SectorNumber sector = nearest->sectors[i];
    figures.rows.push_back({sector, nearest->lengths[i], universe.sectors[sector].portClass,
                            TradingOf(universe, index, sector)});
  }
  return figures;
}

namespace {

// Ranks rows by the units carried per warp, then by first and second sector.
void RankPerWarp(const PairsPerWarp& perWarp, bool reached, std::vector<PairRow>& rows) {
  // When the pairs were not measured from a starting sector, the cargo is worked out with a way
  // there of 0 and a single trip, so the row's own reach is not used.
  for (PairRow& row : rows) {
    row.cargo = reached ? CargoOf(row.pair, perWarp.holds, row.reach, perWarp.trips)
                        : CargoOf(row.pair, perWarp.holds, 0, 1);
  }
  std::sort(rows.begin(), rows.end(), [](const PairRow& a, const PairRow& b) {
    // Asking in both directions finds the ties, where neither carries more; the sector numbers
    // then decide, which keeps the order the same from run to run. Of the pairs 4-9 and 4-7 with
    // equal cargo, 4-7 comes first.
    if (CarriesMorePerWarp(a.cargo, b.cargo)) return true;
    if (CarriesMorePerWarp(b.cargo, a.cargo)) return false;
    if (a.pair.first != b.pair.first) return a.pair.first < b.pair.first;
    return a.pair.second < b.pair.second;
  });
}

}  // namespace

// Works in one of two ways: over all pairs found, or over those near a starting sector when reach
// is given. In both, ranking per warp needs every candidate as a row first, and the limit is
// applied after it.
PairsFigures ComputePairs(const Universe& universe, long long minAmount, long long limit,
                          const std::optional<PairsReach>& reach,
                          const std::optional<PairsPerWarp>& perWarp) {
  PairsFigures figures;
  figures.minAmount = minAmount;
  figures.limit = limit;
  figures.perWarp = perWarp;
  auto found = std::make_unique<TradePairs>();
  FindTradePairs(universe, static_cast<std::int32_t>(minAmount), *found);
  auto rowOf = [&universe](const TradePair& pair, int length) {
    return PairRow{pair, universe.sectors[pair.first].portClass,
                   universe.sectors[pair.second].portClass, length};
  };
  if (!reach) {
    figures.found = found->count;
    if (perWarp) {
      // All pairs become rows, whatever the limit. Cutting first could drop a pair that stands
      // late in the found order but carries the most per warp.
      for (int i = 0; i < found->count; ++i)
        figures.rows.push_back(rowOf(found->pairs[i], NoCourse));
      RankPerWarp(*perWarp, false, figures.rows);
      figures.rows.resize(ShownCount(limit, found->count));
      return figures;
    }
    const int shown = ShownCount(limit, found->count);
    for (int i = 0; i < shown; ++i) figures.rows.push_back(rowOf(found->pairs[i], NoCourse));
    return figures;
  }
  figures.reach = reach;
  auto avoided = std::make_unique<AvoidSet>();
  // The copied reach holds the list as asked; it is replaced by the sectors really marked, without
  // the start.
  figures.reach->avoid = MarkAvoided(reach->avoid, reach->from, reach->from, *avoided);
  auto search = std::make_unique<CourseSearch>();
  SearchCoursesFrom(universe, reach->from, avoided.get(), *search);
  PairsInReach near;
  FindPairsInReach(*search, avoided.get(), *found, reach->within, reach->ranking, near);
  figures.found = near.count;
  // Without a ranking still to come, only the rows to be shown are made.
  const int shown = perWarp ? near.count : ShownCount(limit, near.count);
  for (int i = 0; i < shown; ++i) {
    // near.pairs holds positions in found->pairs, not pairs, so found must still be there and in
    // the same order.
    figures.rows.push_back(rowOf(found->pairs[near.pairs[i]], near.reach[i]));
  }
  if (perWarp) {
    RankPerWarp(*perWarp, true, figures.rows);
    figures.rows.resize(ShownCount(limit, near.count));
  }
  return figures;
}

DispersionFigures ComputeDispersionFigures(const Universe& universe, SectorNumber from) {
  DispersionFigures figures;
  figures.from = from;
  CountedSearchNotes notes;
  auto table = std::make_unique<DistanceTable>();
  figures.dispersion = ComputeDispersion(notes, universe, from, *table);
  figures.average = AverageHundredths(figures.dispersion);
  // Read after the computation, which reports through notes; before it there would be nothing to
  // report.
  figures.queueFull = notes.queueFull;
  return figures;
}

DeadEndsFigures ComputeDeadEnds(const Universe& universe) {
  DeadEndsFigures figures;
  figures.distribution = CountTunnelLengths(universe);
  // The lengths are counted from bucket 1, so the sum runs from 1 up to and including
  // TunnelLengthBuckets.
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    figures.deadEnds += figures.distribution.counters[length];
  }
  auto tunnel = std::make_unique<Tunnel>();
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    // The same Tunnel is filled again for each dead end, so its sectors are copied into the
    // figures before the next trace.
    TraceTunnel(universe, static_cast<SectorNumber>(s), *tunnel);
    figures.tunnels.push_back({tunnel->deadEnd, tunnel->sectors});
  }
  return figures;
}

BottlenecksFigures ComputeBottlenecks(const Universe& universe, long long minDepth) {
  BottlenecksFigures figures;
  figures.minDepth = minDepth;
  auto bottles = std::make_unique<BottleFigures>();
  ComputeBottles(universe, minDepth, *bottles);
  for (int length = 1; length <= BottleLengthBuckets; ++length) {
    figures.deadEnds += bottles->counters[length];
    figures.counters[length] = bottles->counters[length];
  }
  // Only the first listedCount entries are filled, and the rest must not reach the answer.
  figures.listed.assign(bottles->listed.begin(), bottles->listed.begin() + bottles->listedCount);
  figures.longest = bottles->longest;
  return figures;
}

TrafficFigures ComputeTrafficFigures(const Universe& universe, const std::string& weights,
                                     long long limit, int threads, TrafficProgress progress,
                                     void* context) {
  TrafficFigures figures;
  figures.weights = weights;
  figures.limit = limit;
  const bool ports = weights == "ports";
  CountedSearchNotes notes;
  auto model = std::make_unique<TrafficModel>();
  // Any text other than "ports" gives uniform weights; the text itself is kept in the figures as
  // it came.
  const TrafficWeights kind = ports ? TrafficWeights::PortHeavy : TrafficWeights::Uniform;
  // A universe of the full size takes the single call, which does not use threads, progress or
  // context. A caller that waits for progress gets it only from the other branch.
  if (universe.sectorCount == MaxSector) {
    ComputeTraffic(notes, universe, kind, *model);
  } else {
    // The weights and the cleared counters must both be in place before the threads start adding
    // traffic to the model.
    SetWeights(universe, kind, *model);
    ClearTraffic(*model);
    AccumulateTrafficInThreads(universe, *model, threads, progress, context);
  }
  auto ranking = std::make_unique<TrafficRanking>();
  RankTraffic(*model, *ranking);
  figures.found = ranking->count;
  const int shown = ShownCount(limit, ranking->count);
  for (int k = 0; k < shown; ++k) {
    const SectorNumber sector = ranking->sectors[k];
    figures.rows.push_back({sector, static_cast<long long>(model->traffic[sector])});
  }
  figures.queueFull = notes.queueFull;
  return figures;
}

InsideFigures ComputeInside(const Universe& universe, const std::vector<SectorNumber>& border,
                            SectorNumber inside) {
  InsideFigures figures;
  figures.inside = inside;
  figures.border = border;
  auto control = std::make_unique<ControlTable>();
  // The table is reset before the border is marked; the other way round, the marks would be lost
  // and the flood would not stop at them.
  ResetControl(universe, *control);
  for (const SectorNumber sector : border) control->roles[sector] = SectorControl::Border;
  CountedSearchNotes notes;
  auto area = std::make_unique<ControlledArea>();
  FloodToTheEnd(notes, universe, *control, inside, *area);
  figures.queueFull = notes.queueFull;
  // Copies the area cell by cell in the order the flood lists it, as the area itself is freed on
  // return.
  for (int k = 0; k < area->count; ++k) {
    figures.cells.push_back({area->cells[k].sector, area->cells[k].into});
  }
  figures.spaceLane = area->spaceLane;
  figures.unexplored = area->unexplored;
  return figures;
}

}  // namespace halcyra
