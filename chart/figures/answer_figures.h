// The figures of each answer of halcyra-chart: one plain value per command,
// computed from the universe and the command's parsed options, which the
// JSON writer (chart/writers/json_answers.h) and the text writer
// (chart/writers/text_answers.h) both present. A new field goes into a figures
// struct here and into the pair of writers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/figures/course_search.h"
#include "chart/figures/nearest_sectors.h"
#include "chart/figures/pair_cargo.h"
#include "chart/figures/pair_reach.h"
#include "chart/figures/shortest_courses.h"
#include "chart/figures/trade_pairs.h"
#include "routes/bottlenecks.h"
#include "routes/dead_ends.h"
#include "routes/stellar_dispersion.h"
#include "universe/universe.h"

namespace halcyra {

// Returns how many of found answers a --limit of limit shows: all of them
// for 0, otherwise at most limit.
inline int ShownCount(long long limit, int found) {
  return limit == 0 || limit > found ? found : static_cast<int>(limit);
}

// Marks in avoided every sector of avoid but from and to, which a search
// never avoids; returns the sectors marked, ascending when avoid is.
std::vector<SectorNumber> MarkAvoided(const std::vector<SectorNumber>& avoid, SectorNumber from,
                                      SectorNumber to, AvoidSet& avoided);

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

// sector: what is known of one sector.
struct SectorFacts {
  SectorNumber sector = 0;
  bool seen = false;
  bool explored = false;
  std::string description;  // as the menu describes it
  std::int8_t portClass = NoPort;
  std::optional<PortRecord> trading;  // the port record, if it has one
  int flags = 0;
  std::optional<std::string> note;
  std::vector<SectorNumber> warpsOut;
  std::vector<SectorNumber> warpsIn;
  int toStarDock = -1;  // course lengths; -1 (NoCourse) when none or no Star Dock
  int fromStarDock = -1;
  int bubbleGate = 0;      // the gate of the outermost bubble holding the sector; 0: none
  std::string bubbleKind;  // that bubble's kind, as the bubbles answer names it
};

struct SectorFigures {
  SectorNumber starDock = 0;  // 0: not known
  std::vector<SectorFacts> sectors;
};

// Gathers what is known of each of sectors, in the order given.
SectorFigures ComputeSectors(const Universe& universe, const std::vector<SectorNumber>& sectors);

// nearest: the nearest sectors of one kind.
struct NearestRow {
  SectorNumber sector = 0;
  int length = 0;
  std::int8_t portClass = NoPort;
  std::optional<PortRecord> trading;
};

struct NearestFigures {
  SectorNumber from = 0;
  SectorConditions conditions;
  std::vector<SectorNumber> avoid;  // avoided, ascending; never from
  long long limit = 0;
  int found = 0;                 // every match with a known course
  std::vector<NearestRow> rows;  // the ones shown, the nearest first
};

// Finds the sectors meeting conditions nearest to from along courses
// through none of avoid (ascending; from is never avoided, and an avoided
// sector is never a match); rows holds as many as a --limit of limit shows.
NearestFigures ComputeNearest(const Universe& universe, SectorNumber from,
                              const SectorConditions& conditions, long long limit,
                              const std::vector<SectorNumber>& avoid = {});

// Returns the letters of goods in the order F, O, E ("FE").
std::string GoodsText(GoodsSet goods);

// pairs: the trade pairs, the best first.
struct PairRow {
  TradePair pair{};
  std::int8_t firstClass = NoPort;
  std::int8_t secondClass = NoPort;
  int reach = NoCourse;  // with a reach: its length (PairReach)
  PairCargo cargo{};     // with a ranking per warp
};

// What pairs --sort per-warp asks: the holds carried, and with --from the
// round trips made after reaching the pair.
struct PairsPerWarp {
  int holds = DefaultHolds;
  int trips = DefaultTrips;
};

// What pairs --from asks: each pair's reach from `from`, those within
// `within` warps (-1: any), ranked by ranking, avoid never passed through.
struct PairsReach {
  SectorNumber from = 0;
  int within = -1;
  PairRanking ranking = PairRanking::Amount;
  std::vector<SectorNumber> avoid;  // ascending
};

struct PairsFigures {
  long long minAmount = 0;
  long long limit = 0;
  std::optional<PairsReach> reach;      // with --from; its avoid never holds from
  std::optional<PairsPerWarp> perWarp;  // with --sort per-warp
  int found = 0;                        // with reach, those in reach
  std::vector<PairRow> rows;            // the ones shown
};

// Finds the trade pairs trading at least minAmount and, given reach, keeps
// those in reach, ranked as it asks; given perWarp, ranks them by the units
// carried per warp (CargoOf: one round trip without reach, perWarp.trips
// after the reach with it), then by first and second sector. rows holds as
// many as a --limit of limit shows.
PairsFigures ComputePairs(const Universe& universe, long long minAmount, long long limit,
                          const std::optional<PairsReach>& reach = std::nullopt,
                          const std::optional<PairsPerWarp>& perWarp = std::nullopt);

// dispersion: the sectors at each distance from one sector.
struct DispersionFigures {
  SectorNumber from = 0;
  Dispersion dispersion{};
  long long average = 0;  // hundredths
  long long queueFull = 0;
};

// Counts the stellar dispersion from from.
DispersionFigures ComputeDispersionFigures(const Universe& universe, SectorNumber from);

// deadends: the tunnels behind the dead ends.
struct TunnelRow {
  SectorNumber deadEnd = 0;
  std::vector<TunnelSector> sectors;  // from the dead end
};

struct DeadEndsFigures {
  int deadEnds = 0;
  TunnelDistribution distribution{};
  std::vector<TunnelRow> tunnels;  // by dead end
};

// Traces the tunnel of every dead end.
DeadEndsFigures ComputeDeadEnds(const Universe& universe);

// bottlenecks: the bottle of every dead end.
struct BottlenecksFigures {
  long long minDepth = 1;
  int deadEnds = 0;
  std::vector<Bottle> listed;  // those at least minDepth long, by dead end
  std::array<int, BottleLengthBuckets + 1> counters{};
  int longest = 0;
};

// Finds the bottle of every dead end, listing those at least minDepth long.
BottlenecksFigures ComputeBottlenecks(const Universe& universe, long long minDepth);

// traffic: the busiest sectors.
struct TrafficRow {
  SectorNumber sector = 0;
  long long total = 0;
};

struct TrafficFigures {
  std::string weights;  // "ports" or "uniform"
  long long limit = 0;
  int found = 0;
  std::vector<TrafficRow> rows;  // the ones shown, the busiest first
  long long queueFull = 0;
};

// Told how many of the traffic searches are done, now and then.
using TrafficProgress = void (*)(int done, int all, void* context);

// Ranks the traffic with weights "ports" or "uniform"; rows holds as many
// as a --limit of limit shows. In the menu program's universe the searches
// are the menu's, one after another, queue refusals and all; in a larger
// one they are exact and run on threads threads (the answer is the same
// for any number), telling progress (when not null) as they go.
TrafficFigures ComputeTrafficFigures(const Universe& universe, const std::string& weights,
                                     long long limit, int threads = 1,
                                     TrafficProgress progress = nullptr, void* context = nullptr);

// inside: the sectors controlled from inside a border.
struct InsideCell {
  int sector = 0;
  int into = 0;
};

struct InsideFigures {
  SectorNumber inside = 0;
  std::vector<SectorNumber> border;  // ascending
  std::vector<InsideCell> cells;     // in the order taken in
  SectorNumber spaceLane = 0;        // the space-lane sector that ended the flood, or 0
  std::vector<SectorNumber> unexplored;
  long long queueFull = 0;
};

// Floods from inside to the end against the warps, stopping at border.
InsideFigures ComputeInside(const Universe& universe, const std::vector<SectorNumber>& border,
                            SectorNumber inside);

}  // namespace halcyra
