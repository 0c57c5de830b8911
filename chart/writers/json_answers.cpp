/*
 * Turns the figures of the chart commands into JSON documents. Every public writer here fills a
 * local JsonOutput with alternating keys and values, opens nested objects and arrays that a
 * matching JsonEnd must close, and hands the finished document to WriteJson as its last step. The
 * helpers in the unnamed namespace write just a value, so their caller must already have written
 * the key or opened the array that holds it. The figures are read and not changed, and nothing is
 * kept between calls. Values that are not known mostly become null rather than a missing key or a
 * sentinel number.
 */
#include "chart/writers/json_answers.h"

#include <string_view>

#include "chart/figures/course_search.h"
#include "chart/writers/chart_json.h"
#include "chart/writers/find_answers.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

// The pointer leads into the caller's optional, so it is good only while those figures live and
// stay unchanged. An empty optional gives null.
const PortRecord* PortOrNull(const std::optional<PortRecord>& trading) {
  return trading ? &*trading : nullptr;
}

// NoCourse is a sentinel and not a distance, so it must not reach the document as a number; null
// stands for it.
void WriteLengthOrNull(JsonOutput& json, int length) {
  if (length == NoCourse) {
    JsonNull(json);
  } else {
    JsonNumber(json, length);
  }
}

// An empty vector passes a count of 0, so the pointer from data() does not matter then.
void WriteSectorList(JsonOutput& json, const std::vector<SectorNumber>& sectors) {
  JsonSectors(json, sectors.data(), static_cast<int>(sectors.size()));
}

// Writes one element of the sectors array. The keys at this level are the same for every sector,
// seen or not, so a reader can look them up without testing for them first.
void WriteFactsJson(JsonOutput& json, const SectorFacts& facts) {
  JsonBeginObject(json);
  JsonKey(json, "sector");
  JsonNumber(json, facts.sector);
  JsonKey(json, "seen");
  JsonBool(json, facts.seen);
  JsonKey(json, "explored");
  JsonBool(json, facts.explored);
  JsonKey(json, "description");
  JsonString(json, facts.description);
  JsonKey(json, "port_class");
  JsonPortClass(json, facts.portClass);
  JsonKey(json, "trading");
  JsonTrading(json, PortOrNull(facts.trading));
  JsonKey(json, "marks");
  JsonMarks(json, facts.flags);
  JsonKey(json, "note");
  // An absent note gives null, while a note that is present but empty is still written as a
  // string. The two cases stay apart.
  if (facts.note) {
    JsonString(json, *facts.note);
  } else {
    JsonNull(json);
  }
  JsonKey(json, "warps_out");
  WriteSectorList(json, facts.warpsOut);
  JsonKey(json, "warps_in");
  WriteSectorList(json, facts.warpsIn);
  JsonKey(json, "to_star_dock");
  WriteLengthOrNull(json, facts.toStarDock);
  JsonKey(json, "from_star_dock");
  WriteLengthOrNull(json, facts.fromStarDock);
  JsonKey(json, "bubble");
  // Gate 0 means the sector has no bubble. The kind is read only when there is a gate, so null
  // replaces the whole object and not just one of its fields.
  if (facts.bubbleGate == 0) {
    JsonNull(json);
  } else {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "gate");
    JsonNumber(json, facts.bubbleGate);
    JsonKey(json, "kind");
    JsonString(json, facts.bubbleKind);
    JsonEnd(json);
  }
  JsonEnd(json);
}

// goods is a bit set in which bit g stands for GoodLetters[g]. With goods = 5 the test passes for
// goods 0 and 2 and skips good 1. An empty set leaves an empty array. The amounts come from
// pair.traded, which both legs of a pair share, so the set alone decides which leg shows them.
void WriteLegJson(JsonOutput& json, const TradePair& pair, GoodsSet goods) {
  JsonBeginArray(json, JsonLayout::Line);
  for (int good = 0; good < GoodsCount; ++good) {
    if (!(goods & (1 << good))) continue;
    JsonBeginObject(json);
    JsonKey(json, "good");
    // The view is cut to one character on purpose: it names a single letter inside GoodLetters and
    // needs no terminator after it.
    JsonString(json, std::string_view(&GoodLetters[good], 1));
    JsonKey(json, "amount");
    JsonNumber(json, pair.traded[good]);
    JsonEnd(json);
  }
  JsonEnd(json);
}

void WriteLoadJson(JsonOutput& json, int good, std::int32_t units) {
  // NoGood has to be caught before the lookup below, since it marks an empty way and is no index
  // into GoodLetters.
  if (good == NoGood) {
    JsonNull(json);
    return;
  }
  JsonBeginObject(json);
  JsonKey(json, "good");
  JsonString(json, std::string_view(&GoodLetters[good], 1));
  JsonKey(json, "units");
  JsonNumber(json, units);
  JsonEnd(json);
}

// The units a pair carries: amounts of goods, not prices.
void WriteCargoJson(JsonOutput& json, const PairCargo& cargo) {
  // Out and back are settled separately, so one can be null while the other names a load. The
  // units and warps totals are written as they stand in the cargo and are not added up here.
  JsonBeginObject(json);
  JsonKey(json, "out");
  WriteLoadJson(json, cargo.outGood, cargo.outUnits);
  JsonKey(json, "back");
  WriteLoadJson(json, cargo.backGood, cargo.backUnits);
  JsonKey(json, "units");
  JsonNumber(json, cargo.units);
  JsonKey(json, "warps");
  JsonNumber(json, cargo.warps);
  JsonKey(json, "units_per_warp");
  // The ratio is handed over as a whole number of hundredths, which avoids floating point.
  JsonHundredths(json, HundredthsPerWarp(cargo));
  JsonEnd(json);
}

void WritePortJson(JsonOutput& json, SectorNumber sector, int portClass) {
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sector");
  JsonNumber(json, sector);
  JsonKey(json, "port_class");
  JsonPortClass(json, portClass);
  JsonEnd(json);
}

// The length is taken from the sector list itself, so it agrees with the number of entries in the
// array that follows.
void WriteTunnelJson(JsonOutput& json, const TunnelRow& tunnel) {
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "dead_end");
  JsonNumber(json, tunnel.deadEnd);
  JsonKey(json, "length");
  JsonNumber(json, static_cast<long long>(tunnel.sectors.size()));
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const TunnelSector& sector : tunnel.sectors) {
    JsonBeginObject(json);
    JsonKey(json, "sector");
    JsonNumber(json, sector.sector);
    JsonKey(json, "back_door");
    JsonBool(json, sector.backDoor);
    JsonEnd(json);
  }
  // This closes the sectors array; the next call closes the tunnel's own object.
  JsonEnd(json);
  JsonEnd(json);
}

}  // namespace

// An empty course means that none was found: length becomes null and sectors an empty array, while
// the other keys are written as usual.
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
    // A course lists both of its ends, so its length in warps is one less than its sectors: 5, 9,
    // 12 gives 2, and a lone sector gives 0. The cast to a signed type comes before the
    // subtraction.
    JsonNumber(json, static_cast<long long>(figures.course.size()) - 1);
  }
  JsonKey(json, "sectors");
  WriteSectorList(json, figures.course);
  JsonKey(json, "shortest_courses");
  JsonUnsigned(json, figures.shortestCourses);
  JsonKey(json, "shortest_courses_saturated");
  // A count equal to ManyCourses is flagged as saturated, so that a reader does not take the cap
  // for an exact count.
  JsonBool(json, figures.shortestCourses == ManyCourses);
  // The courses key is there only when all courses were asked for, and figures.courses is not read
  // otherwise.
  if (figures.all) {
    const ShortestCourses& courses = figures.courses;
    JsonKey(json, "courses");
    JsonBeginArray(json);
    for (std::int64_t i = 0; i < courses.count; ++i) {
      JsonBeginArray(json, JsonLayout::Line);
      const int* sectors = CourseSectors(courses, i);
      // The bound is inclusive because length counts warps: a length of 3 writes the four sectors
      // at 0 to 3. CourseSectors must therefore yield length + 1 entries for each course.
      for (int k = 0; k <= courses.length; ++k) JsonNumber(json, sectors[k]);
      JsonEnd(json);
    }
    JsonEnd(json);
  }
  JsonEnd(json);
  WriteJson(out, json);
}

// The sectors appear in the order the figures hold them, without sorting or removal of duplicates
// here.
void WriteSectorJson(const SectorFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "star_dock");
  JsonSectorOrNull(json, figures.starDock);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const SectorFacts& facts : figures.sectors) WriteFactsJson(json, facts);
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

// The question is echoed first (from, match, avoid, limit), then the answer. found is a figure of
// its own and not the number of rows, so a reader can see when the list was cut short.
void WriteNearestJson(const NearestFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "from");
  JsonNumber(json, figures.from);
  JsonKey(json, "match");
  WriteConditionsJson(json, figures.conditions);
  JsonKey(json, "avoid");
  WriteSectorList(json, figures.avoid);
  JsonKey(json, "limit");
  JsonNumber(json, figures.limit);
  JsonKey(json, "found");
  JsonNumber(json, figures.found);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const NearestRow& row : figures.rows) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, row.sector);
    JsonKey(json, "length");
    JsonNumber(json, row.length);
    JsonKey(json, "port_class");
    JsonPortClass(json, row.portClass);
    JsonKey(json, "trading");
    JsonTrading(json, PortOrNull(row.trading));
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

// Two optional parts shape this document. reach adds from, within, sort and avoid, and a reach in
// each row; perWarp adds holds and a cargo in each row. trips needs both. Whatever adds a key to
// the rows is tested the same way for each of them, so the rows of one document share the same
// keys.
void WritePairsJson(const PairsFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "min_amount");
  JsonNumber(json, figures.minAmount);
  JsonKey(json, "limit");
  JsonNumber(json, figures.limit);
  if (figures.reach) {
    JsonKey(json, "from");
    JsonNumber(json, figures.reach->from);
    JsonKey(json, "within");
    // A negative within means no bound was set, which null expresses.
    if (figures.reach->within < 0) {
      JsonNull(json);
    } else {
      JsonNumber(json, figures.reach->within);
    }
    JsonKey(json, "sort");
    // The last branch takes any ranking other than Reach and PerWarp, so a new ranking would be
    // written as amount until it gets its own case.
    JsonString(json, figures.reach->ranking == PairRanking::Reach     ? "reach"
                     : figures.reach->ranking == PairRanking::PerWarp ? "per-warp"
                                                                      : "amount");
    JsonKey(json, "avoid");
    WriteSectorList(json, figures.reach->avoid);
  }
  if (figures.perWarp) {
    // With a reach, sort has already been written from its ranking. Writing it here only without
    // one keeps the key from appearing twice.
    if (!figures.reach) {
      JsonKey(json, "sort");
      JsonString(json, "per-warp");
    }
    JsonKey(json, "holds");
    JsonNumber(json, figures.perWarp->holds);
    if (figures.reach) {
      JsonKey(json, "trips");
      JsonNumber(json, figures.perWarp->trips);
    }
  }
  JsonKey(json, "found");
  JsonNumber(json, figures.found);
  JsonKey(json, "pairs");
  JsonBeginArray(json);
  for (const PairRow& row : figures.rows) {
    const TradePair& pair = row.pair;
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "amount");
    JsonNumber(json, pair.amount);
    if (figures.reach) {
      JsonKey(json, "reach");
      JsonNumber(json, row.reach);
    }
    JsonKey(json, "first");
    WritePortJson(json, pair.first, row.firstClass);
    JsonKey(json, "second");
    WritePortJson(json, pair.second, row.secondClass);
    // The two legs differ only in the set of goods passed; firstSells and secondSells pick from
    // the same traded amounts.
    JsonKey(json, "first_sells");
    WriteLegJson(json, pair, pair.firstSells);
    JsonKey(json, "second_sells");
    WriteLegJson(json, pair, pair.secondSells);
    if (figures.perWarp) {
      JsonKey(json, "cargo");
      WriteCargoJson(json, row.cargo);
    }
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

// The place of a count in by_distance tells its distance. Sectors in far and unreachable are
// counted outside those buckets.
void WriteDispersionJson(const DispersionFigures& figures, std::ostream& out) {
  const Dispersion& dispersion = figures.dispersion;
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "from");
  JsonNumber(json, figures.from);
  JsonKey(json, "by_distance");
  JsonBeginArray(json, JsonLayout::Line);
  for (const int count : dispersion.buckets) JsonNumber(json, count);
  JsonEnd(json);
  JsonKey(json, "far");
  JsonNumber(json, dispersion.far);
  JsonKey(json, "unreachable");
  JsonNumber(json, dispersion.unreachable);
  JsonKey(json, "reached");
  JsonNumber(json, dispersion.reached);
  JsonKey(json, "average");
  // average is already held in hundredths, so it goes through the same call as the units per warp.
  JsonHundredths(json, figures.average);
  JsonKey(json, "queue_full");
  JsonNumber(json, figures.queueFull);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteDeadEndsJson(const DeadEndsFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "dead_ends");
  JsonNumber(json, figures.deadEnds);
  JsonKey(json, "lengths");
  JsonBeginArray(json, JsonLayout::Line);
  // The counters are indexed by length, starting at 1, so slot 0 is skipped and element 0 of the
  // JSON array stands for length 1. The last index read is TunnelLengthBuckets itself, so the
  // table needs one slot more than that.
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    JsonNumber(json, figures.distribution.counters[length]);
  }
  JsonEnd(json);
  JsonKey(json, "longest");
  JsonNumber(json, figures.distribution.longest);
  JsonKey(json, "tunnels");
  JsonBeginArray(json);
  for (const TunnelRow& tunnel : figures.tunnels) WriteTunnelJson(json, tunnel);
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteBottlenecksJson(const BottlenecksFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "min_depth");
  JsonNumber(json, figures.minDepth);
  JsonKey(json, "dead_ends");
  JsonNumber(json, figures.deadEnds);
  JsonKey(json, "bottles");
  JsonBeginArray(json);
  // Only the listed bottles are written out; dead_ends above is a separate count and need not
  // match this array's size.
  for (const Bottle& bottle : figures.listed) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "dead_end");
    JsonNumber(json, bottle.deadEnd);
    JsonKey(json, "end");
    JsonNumber(json, bottle.end);
    JsonKey(json, "length");
    JsonNumber(json, bottle.length);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "lengths");
  JsonBeginArray(json, JsonLayout::Line);
  // As with the tunnels, the index is the length and starts at 1, but the bound is this table's
  // own constant.
  for (int length = 1; length <= BottleLengthBuckets; ++length) {
    JsonNumber(json, figures.counters[length]);
  }
  JsonEnd(json);
  JsonKey(json, "longest");
  JsonNumber(json, figures.longest);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteTrafficJson(const TrafficFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "weights");
  JsonString(json, figures.weights);
  JsonKey(json, "limit");
  JsonNumber(json, figures.limit);
  JsonKey(json, "found");
  JsonNumber(json, figures.found);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  // Rows keep the order of the figures, and found may exceed their number when the limit cut the
  // list.
  for (const TrafficRow& row : figures.rows) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, row.sector);
    JsonKey(json, "total");
    JsonNumber(json, row.total);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "queue_full");
  JsonNumber(json, figures.queueFull);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteInsideJson(const InsideFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "inside");
  JsonNumber(json, figures.inside);
  JsonKey(json, "border");
  WriteSectorList(json, figures.border);
  JsonKey(json, "controlled");
  // controlled is the size of the very list written under sectors, so the two agree; inside is a
  // figure of its own.
  JsonNumber(json, static_cast<long long>(figures.cells.size()));
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (const InsideCell& cell : figures.cells) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonNumber(json, cell.sector);
    JsonKey(json, "into");
    JsonNumber(json, cell.into);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "space_lane");
  // Unlike the counts around it, this is a sector that may be absent, so it goes through the call
  // that can write null.
  JsonSectorOrNull(json, figures.spaceLane);
  JsonKey(json, "unexplored_border");
  WriteSectorList(json, figures.unexplored);
  JsonKey(json, "queue_full");
  JsonNumber(json, figures.queueFull);
  JsonEnd(json);
  WriteJson(out, json);
}

}  // namespace halcyra
