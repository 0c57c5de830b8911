/*
 * Asks for the weights, the report file and the listing length before the long search, then has
 * ComputeTraffic fill a model and TrafficReport list it.
 */
#include "traffic/traffic_analysis.h"

#include <string>

#include "console/console.h"
#include "console/questions.h"
#include "routes/search_notes.h"
#include "traffic/report_file.h"
#include "traffic/traffic_model.h"
#include "traffic/traffic_report.h"

namespace halcyra {

void TrafficAnalysis(Console& console, const Universe& universe) {
  WriteLine(console, "Warning: this computation will take a fairly long time.");
  // A yes leaves before any other question is asked or a file is opened.
  if (AskYesNo(console, "Try some other time? ")) return;

  const TrafficWeights weights = AskWeights(console);
  const bool logToDisk = AskYesNo(console, "Log to disk? ");
  const bool shortReport = AskYesNo(console, "Short report? ");
  // Declared even without logging because TrafficReport takes its stream either way; logToDisk
  // decides whether it is opened and closed.
  ReportFile report;
  if (logToDisk) {
    bool replaces = false;
    const std::string name =
        AskReportFileName(console, "File name for report?  ", DefaultReportName, &replaces);
    OpenReportFile(report, name, replaces, &console);
  }
  TrafficModel model;
  ConsoleSearchNotes notes(console);
  ComputeTraffic(notes, universe, weights, model);
  TrafficReport(console, universe, model, shortReport, logToDisk, report.stream);
  if (logToDisk) CloseReportFile(report);
}

}  // namespace halcyra
