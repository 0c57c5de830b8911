// The traffic listing: the sectors from the highest traffic down, as a table
// of totals or as description lines, on the console and in the report file.
#pragma once

#include <ostream>

#include "traffic/traffic_model.h"
#include "universe/universe.h"

namespace halcyra {

struct Console;

inline constexpr int EntriesPerRow = 8;     // the report file ends a row after every 8th pass
inline constexpr int EntriesPerPage = 160;  // the console asks "more?" after every 160th pass

// Returns the long-form figure of a whole total: the total divided by 100,
// rounded to the nearest whole number with halves rounded up.
long long LongFormFigure(double total);

// Lists every sector whose traffic is above 0, highest first and equal
// totals in ascending sector order, setting each listed sector's traffic to
// 0. The short form is a heading and entries of sector and total; the long
// form one description line per sector with its figure after " prb:".
// When logToDisk the listing also goes to report, with CR LF line ends;
// otherwise the console asks "more?" after every EntriesPerPage passes.
void TrafficReport(Console& console, const Universe& universe, TrafficModel& model,
                   bool shortReport, bool logToDisk, std::ostream& report);

}  // namespace halcyra
