/*
 * Ranks the model's totals once, then takes one sector per pass through the ranking, writing it to
 * the console and, when logging, to the report stream too. The ranking is complete before the
 * first total is cleared, so clearing totals along the way cannot disturb the order. Row ends and
 * the "more?" question follow the count of passes, not of entries written.
 */
#include "traffic/traffic_report.h"

#include <string_view>

#include "console/console.h"
#include "console/questions.h"
#include "traffic/report_file.h"
#include "traffic/sector_description.h"

namespace halcyra {

namespace {

constexpr std::string_view HalfHeading = " sctr prob sctr prob sctr prob sctr prob";

void ListShortEntry(Console& console, SectorNumber sector, double total, bool logToDisk,
                    std::ostream& report) {
  LineText entry;
  AppendText(entry, TextOf(RightAlignedNumber(sector, 4)));
  AppendText(entry, " ");
  AppendText(entry, TextOf(RightAlignedNumber(static_cast<long long>(total), 5)));
  Write(console, TextOf(entry));
  if (logToDisk) WriteReport(report, TextOf(entry));
}

}  // namespace

long long LongFormFigure(double total) {
  // The cast comes first, so the division is between integers and drops the remainder: 149 gives
  // 199 / 100 = 1, 150 gives 200 / 100 = 2.
  return (static_cast<long long>(total) + 50) / 100;
}

void TrafficReport(Console& console, const Universe& universe, TrafficModel& model,
                   bool shortReport, bool logToDisk, std::ostream& report) {
  if (shortReport) {
    Write(console, HalfHeading);
    WriteLine(console, HalfHeading);
    if (logToDisk) {
      WriteReport(report, HalfHeading);
      WriteReportLine(report, HalfHeading);
    }
  }
  TrafficRanking ranking;
  RankTraffic(model, ranking);
  const int listed = ranking.count;
  int passCount = 0;
  bool finished = false;
  while (!finished) {
    // Pass passCount + 1 lists the next sector in order, or nothing once
    // every sector has been listed.
    const bool found = passCount < listed;
    if (found) {
      const SectorNumber sector = ranking.sectors[passCount];
      const double total = model.traffic[sector];
      if (shortReport) {
        ListShortEntry(console, sector, total, logToDisk, report);
      } else {
        DescribeSector(console, universe, sector, " prb:", LongFormFigure(total), logToDisk,
                       report);
      }
      model.traffic[sector] = 0;
    }
    ++passCount;
    if (passCount % EntriesPerRow == 0 && logToDisk) WriteReportLineEnd(report);
    bool stop = false;
    if (passCount % EntriesPerPage == 0 && !logToDisk) {
      WriteLineEnd(console);
      stop = !AskYesNo(console, "more?");
    }
    // Unless the user stops it, the loop makes one pass more than there are sectors. With 7
    // listed, pass 8 finds nothing but still ends the report's row, and the closing line end then
    // adds an empty line.
    finished = !found || stop;
  }
  WriteLineEnd(console);
  if (logToDisk) WriteReportLineEnd(report);
}

}  // namespace halcyra
