/*
 * Formats the finished figures of the chart commands as plain text, without any searching or
 * sorting of its own: rows appear in the order they arrive. A writer typically prints a headline,
 * a line of column titles and one formatted row per entry, or a single sentence when there is
 * nothing to list. The widths in the format strings belong to the titles above them, so the two
 * must be changed together. Small helpers keep the wording of lengths and avoid lists alike across
 * answers, and writers whose search can overflow its queue end with WriteQueueFullNote.
 */
#include "chart/writers/text_answers.h"

#include <cstdio>
#include <string>

#include "chart/figures/course_search.h"
#include "chart/writers/find_answers.h"
#include "routes/sector_queue.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

std::string CoursesText(std::uint64_t courses) {
  // A count equal to ManyCourses means that many or more, so it can't be given as an exact number.
  if (courses == ManyCourses)
    return "at least " + std::to_string(ManyCourses) + " shortest courses";
  return std::to_string(courses) + (courses == 1 ? " shortest course" : " shortest courses");
}

std::string AvoidedText(const std::vector<SectorNumber>& avoid) {
  std::string text;
  for (const SectorNumber sector : avoid) {
    text += text.empty() ? " avoiding " : ", ";
    text += std::to_string(sector);
  }
  return text;
}

std::string LengthText(int length) {
  if (length == NoCourse) return "no known course";
  return std::to_string(length) + (length == 1 ? " warp" : " warps");
}

void WriteList(std::ostream& out, const std::vector<SectorNumber>& list) {
  for (const SectorNumber sector : list) out << ' ' << sector;
}

void WriteFactsText(std::ostream& out, const SectorFacts& facts, bool dockKnown) {
  out << facts.description << '\n';
  if (!facts.seen) {
    out << "  never seen: nothing is known of this sector\n";
    return;
  }
  out << "  warps out:";
  if (!facts.explored) out << " unknown (unexplored)";
  WriteList(out, facts.warpsOut);
  out << "\n  warps in: ";
  if (facts.warpsIn.empty()) out << " none known";
  WriteList(out, facts.warpsIn);
  out << '\n';
  if (facts.bubbleGate != 0)
    out << "  in a bubble behind gate " << facts.bubbleGate << " (" << facts.bubbleKind << ")\n";
  if (!dockKnown) {
    out << "  Star Dock: not known\n";
    return;
  }
  out << "  to the Star Dock: " << LengthText(facts.toStarDock)
      << "; from the Star Dock: " << LengthText(facts.fromStarDock) << '\n';
}

std::string TradingText(const NearestRow& row) {
  // The empty text tells WriteNearestText to leave the column out. Other classes without figures
  // get words instead, so a missing record is not taken for a missing port.
  if (row.portClass == NoPort || row.portClass == SpecialPortClass) return {};
  if (!row.trading) return "no port record";
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    char piece[32];
    // Fixed widths line the goods up from row to row: an amount of 1200 at 85 percent reads ":
    // 1200  85%" after its letter.
    std::snprintf(piece, sizeof piece, "%s%c: %6d %3d%%", good ? "  " : "", GoodLetters[good],
                  row.trading->amounts[good], row.trading->percents[good]);
    text += piece;
  }
  return text;
}

std::string LegText(const TradePair& pair, GoodsSet goods) {
  std::string text;
  for (int good = 0; good < GoodsCount; ++good) {
    // goods is a set of bits, one for each index into GoodLetters: the value 5, binary 101, picks
    // the letters at 0 and 2.
    if (!(goods & (1 << good))) continue;
    char piece[16];
    // The gap depends on text, not on good, because the first good in the set need not be the one
    // at index 0. One good takes 7 characters and two take 16, which fits the 17 wide column in
    // WritePairsText.
    std::snprintf(piece, sizeof piece, "%s%c %5d", text.empty() ? "" : "  ", GoodLetters[good],
                  pair.traded[good]);
    text += piece;
  }
  return text;
}

// The value is a count of hundredths, so 1234 gives "12.34" and 705 gives "7.05"; the padding in
// the format keeps the zero. It has to be 0 or more, since the remainder of a negative number has
// a minus sign of its own.
std::string HundredthsText(long long hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return text;
}

// "F    50", or "-" when nothing is carried that way.
std::string LoadText(int good, std::int32_t units) {
  // NoGood is no index, so it must be caught before GoodLetters is read.
  if (good == NoGood) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%c %5d", GoodLetters[good], units);
  return text;
}

// pairs --sort per-warp: the units carried per warp, the best first.
void WritePerWarpText(const PairsFigures& figures, const std::string& near, std::ostream& out) {
  const std::optional<PairsReach>& reach = figures.reach;
  // perWarp is read without a test: WritePairsText comes here only when it is set. The number of
  // round trips is named only when a starting sector was given, as in " with 50 holds, 3 round
  // trips once reached".
  std::string asked = " with " + std::to_string(figures.perWarp->holds) + " holds";
  if (reach) asked += ", " + std::to_string(figures.perWarp->trips) + " round trips once reached";
  if (figures.found == 0) {
    out << "No trade pairs";
    if (figures.minAmount > 0) out << " trading at least " << figures.minAmount;
    out << near << ".\n";
    return;
  }
  const auto shown = static_cast<int>(figures.rows.size());
  out << "Trade pairs" << near << ", by the units carried per warp" << asked << ", the best first";
  if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
  out << ":\n" << (reach ? "Reach  " : "") << "Per warp   Pair         Classes  Out      Back\n";
  for (const PairRow& row : figures.rows) {
    const TradePair& pair = row.pair;
    char columns[112];
    // The temporary strings live until the whole call has ended, so their c_str() pointers stay
    // valid while snprintf reads them. Kept in pointers by an earlier statement, they would
    // dangle.
    std::snprintf(columns, sizeof columns, "%8s  %4d <> %-4d  %s %s  %-7s  %s",
                  HundredthsText(HundredthsPerWarp(row.cargo)).c_str(), pair.first, pair.second,
                  std::string(PortClassName(row.firstClass)).c_str(),
                  std::string(PortClassName(row.secondClass)).c_str(),
                  LoadText(row.cargo.outGood, row.cargo.outUnits).c_str(),
                  LoadText(row.cargo.backGood, row.cargo.backUnits).c_str());
    // The optional column goes out ahead of the rest; five digits and two spaces match the 7
    // characters of "Reach  " in the title line.
    if (reach) {
      char column[16];
      std::snprintf(column, sizeof column, "%5d  ", row.reach);
      out << column;
    }
    out << columns << '\n';
  }
}

void WriteTunnelText(std::ostream& out, const TunnelRow& tunnel) {
  std::string line = std::to_string(tunnel.sectors.size());
  // Pads the count to the 6 characters of "Length": 12 gets four spaces in front. The test is
  // needed because sizes are unsigned, and 6 - 7 would wrap round to a huge number of spaces.
  line.insert(0, line.size() < 6 ? 6 - line.size() : 0, ' ');
  line += ' ';
  for (const TunnelSector& sector : tunnel.sectors) {
    line += ' ';
    line += std::to_string(sector.sector);
    if (sector.backDoor) line += '*';
  }
  out << line << '\n';
}

}  // namespace

void WriteCourseText(const CourseFigures& figures, std::ostream& out) {
  // The course lists both of its ends, so n sectors make n - 1 warps: 2 sectors read "1 warp", and
  // a single sector "0 warps". An empty list means no course was found.
  const auto sectors = static_cast<int>(figures.course.size());
  if (sectors == 0) {
    out << "No known course from " << figures.from << " to " << figures.to
        << AvoidedText(figures.avoid) << ".\n";
    return;
  }
  out << "Course from " << figures.from << " to " << figures.to << AvoidedText(figures.avoid)
      << ": " << sectors - 1 << (sectors == 2 ? " warp, " : " warps, ")
      << CoursesText(figures.shortestCourses);
  // Unless all courses were asked for, one course is printed and figures.courses is not read.
  if (!figures.all) {
    out << '\n';
    for (int i = 0; i < sectors; ++i) out << (i ? " > " : "") << figures.course[i];
    out << '\n';
    return;
  }
  const ShortestCourses& courses = figures.courses;
  // Fewer courses may be stored than were counted; the note tells the reader that the list below
  // is cut. The cast avoids comparing a signed with an unsigned number.
  if (static_cast<std::uint64_t>(courses.count) < figures.shortestCourses) {
    out << " (" << courses.count << " shown)";
  }
  out << '\n';
  for (std::int64_t i = 0; i < courses.count; ++i) {
    const int* course = CourseSectors(courses, i);
    // The bound is inclusive, as length counts warps and a course has one sector more than that.
    for (int k = 0; k <= courses.length; ++k) out << (k ? " > " : "") << course[k];
    out << '\n';
  }
}

void WriteSectorText(const SectorFigures& figures, std::ostream& out) {
  for (std::size_t i = 0; i < figures.sectors.size(); ++i) {
    if (i > 0) out << '\n';
    WriteFactsText(out, figures.sectors[i], figures.starDock != 0);
  }
}

void WriteNearestText(const NearestFigures& figures, std::ostream& out) {
  std::string avoiding;  // ", avoiding 3, 17", or nothing
  if (!figures.avoid.empty()) avoiding.append(",").append(AvoidedText(figures.avoid));
  if (figures.found == 0) {
    out << "Nearest to " << figures.from << ", " << ConditionsText(figures.conditions) << avoiding
        << ": none with a known course.\n";
    return;
  }
  // found counts every match, while rows may hold fewer, so 10 rows of 37 matches add " (10 of
  // 37)" to the headline.
  const auto shown = static_cast<int>(figures.rows.size());
  out << "Nearest to " << figures.from << ", " << ConditionsText(figures.conditions) << avoiding;
  if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
  out << ":\nLength  Sector  Class  Trading\n";
  for (const NearestRow& row : figures.rows) {
    char columns[64];
    std::snprintf(
        columns, sizeof columns, "%6d  %6d  %-5s", row.length, row.sector,
        row.portClass == NoPort ? "-" : std::string(PortClassName(row.portClass)).c_str());
    std::string line = columns;
    const std::string trading = TradingText(row);
    // Without trading text the line ends in the padding of the class column, which the loop below
    // strips.
    if (!trading.empty()) line += "  " + trading;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

void WritePairsText(const PairsFigures& figures, std::ostream& out) {
  const std::optional<PairsReach>& reach = figures.reach;
  std::string near;
  if (reach) {
    // A negative limit means none was set: " within reach of 5" as against " within 3 warps of 5".
    near = reach->within < 0
               ? " within reach of " + std::to_string(reach->from)
               : " within " + LengthText(reach->within) + " of " + std::to_string(reach->from);
    near += AvoidedText(reach->avoid);
  }
  // Units per warp have a table of their own, with other columns, so nothing below applies to
  // them.
  if (figures.perWarp) {
    WritePerWarpText(figures, near, out);
    return;
  }
  if (figures.found == 0) {
    out << "No trade pairs";
    if (figures.minAmount > 0) out << " trading at least " << figures.minAmount;
    out << near << ".\n";
    return;
  }
  const auto shown = static_cast<int>(figures.rows.size());
  // The headline only reports the ranking used: "nearest first" needs a starting sector and
  // PairRanking::Reach, and all other cases read "best first".
  out << "Trade pairs" << near
      << (reach && reach->ranking == PairRanking::Reach ? ", the nearest first"
                                                        : ", the best first");
  if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
  out << ":\n"
      << (reach ? "Reach  " : "")
      << "Amount   Pair         Classes  First sells        Second sells\n";
  for (const PairRow& row : figures.rows) {
    const TradePair& pair = row.pair;
    char columns[96];
    std::snprintf(columns, sizeof columns, "%6d  %4d <> %-4d  %s %s  %-17s  %s", pair.amount,
                  pair.first, pair.second, std::string(PortClassName(row.firstClass)).c_str(),
                  std::string(PortClassName(row.secondClass)).c_str(),
                  LegText(pair, pair.firstSells).c_str(), LegText(pair, pair.secondSells).c_str());
    if (reach) {
      char column[16];
      std::snprintf(column, sizeof column, "%5d  ", row.reach);
      out << column;
    }
    out << columns << '\n';
  }
}

void WriteDispersionText(const DispersionFigures& figures, std::ostream& out) {
  const Dispersion& dispersion = figures.dispersion;
  out << "Stellar dispersion from " << figures.from << ", warps taken either way:\n";
  out << "Distance  Sectors\n";
  // Drops the empty rows at the end of the table but keeps empty ones between filled ones. The
  // search stops at 0, so the row for distance 0 is always printed.
  int last = DispersionBuckets - 1;
  while (last > 0 && dispersion.buckets[last] == 0) --last;
  for (int distance = 0; distance <= last; ++distance) {
    char row[32];
    std::snprintf(row, sizeof row, "%8d %8d\n", distance, dispersion.buckets[distance]);
    out << row;
  }
  if (dispersion.far > 0) {
    // The table covers distances 0 to DispersionBuckets - 1, so the first one beyond it is
    // DispersionBuckets itself.
    out << DispersionBuckets << " or more warps away: " << dispersion.far << '\n';
  }
  out << "Explored sectors not reached: " << dispersion.unreachable << '\n';
  out << "Average distance of the " << dispersion.reached
      << " sectors reached: " << HundredthsText(figures.average) << '\n';
  WriteQueueFullNote(out, figures.queueFull);
}

void WriteDeadEndsText(const DeadEndsFigures& figures, std::ostream& out) {
  if (figures.deadEnds == 0) {
    out << "No dead ends.\n";
    return;
  }
  const TunnelDistribution& distribution = figures.distribution;
  out << "Dead ends: " << figures.deadEnds << "; the longest tunnel has " << distribution.longest
      << (distribution.longest == 1 ? " sector.\n" : " sectors.\n");
  out << "Tunnel lengths:";
  // The counters are indexed by the length itself, so slot 0 is skipped and the array needs
  // TunnelLengthBuckets + 1 entries. The last slot is labelled as taking all greater lengths too.
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    out << "  " << length << (length == TunnelLengthBuckets ? " or more: " : ": ")
        << distribution.counters[length];
  }
  out << "\nTunnels, each from its dead end; * marks a back door, a sector into which a\n"
         "different number of warps leads than out of it:\n";
  out << "Length  Sectors\n";
  for (const TunnelRow& tunnel : figures.tunnels) WriteTunnelText(out, tunnel);
}

void WriteBottlenecksText(const BottlenecksFigures& figures, std::ostream& out) {
  if (figures.deadEnds == 0) {
    out << "No dead ends.\n";
    return;
  }
  out << "Bottles of the " << figures.deadEnds
      << (figures.deadEnds == 1 ? " dead end" : " dead ends") << "; the longest is "
      << figures.longest << " long.\n";
  // There are dead ends at this point, but minDepth may have kept every bottle off the list. The
  // counts of lengths are printed either way.
  if (figures.listed.empty()) {
    out << "None is " << figures.minDepth << " or more long.\n";
  } else {
    // A minimum of 1 rules nothing out, so the line about it appears only from 2 up.
    out << (figures.minDepth > 1 ? "Those " + std::to_string(figures.minDepth) + " or more long:\n"
                                 : std::string())
        << "Dead end  Ends at  Length\n";
    for (const Bottle& bottle : figures.listed) {
      char row[48];
      std::snprintf(row, sizeof row, "%8d %8d %7d\n", bottle.deadEnd, bottle.end, bottle.length);
      out << row;
    }
  }
  out << "Bottle lengths:";
  for (int length = 1; length <= BottleLengthBuckets; ++length) {
    out << "  " << length << (length == BottleLengthBuckets ? " or more: " : ": ")
        << figures.counters[length];
  }
  out << '\n';
}

void WriteTrafficText(const TrafficFigures& figures, std::ostream& out) {
  // Only "ports" is recognised; any other value is described as uniform.
  const char* const weighed = figures.weights == "ports" ? "port-heavy weights" : "uniform weights";
  const auto shown = static_cast<int>(figures.rows.size());
  if (figures.found == 0) {
    out << "No sector has any traffic with " << weighed << ".\n";
  } else {
    out << "Traffic with " << weighed << ", the busiest first";
    if (shown < figures.found) out << " (" << shown << " of " << figures.found << ")";
    out << ":\nRank  Sector      Total\n";
    // The rank is just the place in the list, so sectors with equal totals still get different
    // ranks.
    for (int k = 0; k < shown; ++k) {
      char row[48];
      std::snprintf(row, sizeof row, "%4d  %6d  %9lld\n", k + 1, figures.rows[k].sector,
                    figures.rows[k].total);
      out << row;
    }
  }
  // Stands outside the branches, because a full queue matters to the reader even when no traffic
  // was found.
  WriteQueueFullNote(out, figures.queueFull);
}

void WriteInsideText(const InsideFigures& figures, std::ostream& out) {
  out << "Controlled sectors";
  // any serves twice: it picks the lead-in or the comma, so a border of 4 and 9 reads " inside the
  // border 4, 9", and after the loop it tells whether there was a border at all.
  bool any = false;
  for (const SectorNumber sector : figures.border) {
    out << (any ? ", " : " inside the border ") << sector;
    any = true;
  }
  if (!any) out << " with no border";
  const auto count = static_cast<int>(figures.cells.size());
  out << ", flooded from " << figures.inside << ": " << count << '\n';
  out << "Each with the controlled sector its warp leads into, in the order taken in:\n";
  for (int k = 0; k < count; ++k) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%9d->%5d", figures.cells[k].sector, figures.cells[k].into);
    // A cell is 16 characters wide, so five fill 80 columns. The last cell also ends its line: 7
    // cells give lines of 5 and 2, and 10 cells give two lines with no empty one after them.
    out << cell << ((k + 1) % 5 == 0 || k + 1 == count ? "\n" : "");
  }
  // 0 means that the flood met no space lane sector.
  if (figures.spaceLane != 0) {
    out << "The flood stopped at sector " << figures.spaceLane
        << ": it lies on a major space lane and cannot be controlled.\n";
  }
  if (figures.unexplored.empty()) {
    out << "No unexplored sector lies on the border.\n";
  } else {
    out << "Unexplored sectors on the border, once for each warp into them:";
    WriteList(out, figures.unexplored);
    out << '\n';
  }
  WriteQueueFullNote(out, figures.queueFull);
}

void WriteQueueFullNote(std::ostream& out, long long notes) {
  // Callers pass their count without testing it, so a search that refused nothing must leave no
  // trace here.
  if (notes <= 0) return;
  out << "The search queue of " << QueueCapacity << " sectors was full " << notes
      << (notes == 1 ? " time" : " times")
      << ": the sectors it refused count as unreached, as in the menu of halcyra.\n";
}

}  // namespace halcyra
