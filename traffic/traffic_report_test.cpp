/*
 * Puts chosen totals straight into a model, with no route search, and compares the whole text that
 * TrafficReport writes. List and Descending build the models; ListModel runs the report with
 * scripted answers and hands back both outputs with the model. Expected console text ends its
 * lines with LF, expected report text with CR LF.
 */
#include "traffic/traffic_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

// Keeps the model beside the two texts because the listing changes it: tests read from it which
// totals were cleared.
struct Listing {
  std::string console;
  std::string report;
  std::unique_ptr<TrafficModel> model;
};

// Lists the totals of model with answers as the typed input.
Listing ListModel(const Universe& universe, std::unique_ptr<TrafficModel> model, bool shortReport,
                  bool logToDisk, const std::string& answers = "") {
  Listing listing{{}, {}, std::move(model)};
  testing::ScriptedConsole typed(answers);
  std::ostringstream report;
  TrafficReport(typed.console, universe, *listing.model, shortReport, logToDisk, report);
  listing.console = typed.Output();
  listing.report = report.str();
  return listing;
}

// Lists the given totals (all other sectors 0) with answers as the typed input.
Listing List(const Universe& universe, std::initializer_list<std::pair<int, double>> totals,
             bool shortReport, bool logToDisk, const std::string& answers = "") {
  auto model = std::make_unique<TrafficModel>();
  UniformWeights(*model);
  ClearTraffic(*model);
  for (const auto& [sector, total] : totals) model->traffic[sector] = total;
  return ListModel(universe, std::move(model), shortReport, logToDisk, answers);
}

// Eight columns of ten characters, the width of an entry whose total has at most five digits.
constexpr const char* Heading =
    " sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob";

TEST(LongFormFigureTest, RoundsHundredthsHalfUp) {
  // The pairs sit on both sides of each rounding step; 3276749 and 3276750 straddle 32767, the
  // largest signed 16-bit value.
  const std::pair<double, long long> cases[] = {
      {0, 0},   {49, 0},  {50, 1},          {149, 1},         {150, 2},
      {249, 2}, {250, 3}, {3276749, 32767}, {3276750, 32768}, {99999999, 1000000},
  };
  for (const auto& [total, figure] : cases) EXPECT_EQ(LongFormFigure(total), figure) << total;
}

// Sectors 3 and 1 tie and are given in descending order, so the expected text shows that the tie
// is settled by sector number. Sector 9, with total 0, must not appear.
TEST(TrafficReportTest, ShortFormListsHighestFirstAndEqualTotalsByAscendingSector) {
  const auto universe = testing::UniverseFromSectors("");
  const Listing listing =
      List(*universe, {{3, 10}, {1, 10}, {2, 14}, {700, 1234567}, {9, 0}}, true, true);
  // The six-digit total widens its entry; the rest shift right.
  const std::string entries = " 700 1234567   2    14   1    10   3    10";
  EXPECT_EQ(listing.console, std::string(Heading) + "\n" + entries + "\n");
  EXPECT_EQ(listing.report, std::string(Heading) + "\r\n" + entries + "\r\n");
  for (int s = 1; s <= MaxSector; ++s) ASSERT_EQ(listing.model->traffic[s], 0) << s;
}

TEST(TrafficReportTest, LongFormShowsFiguresBeyondTheSixteenBitRangeWhole) {
  const auto universe = testing::UniverseFromSectors("5 2 6 7 -1 0\r\n6 2 5 7 -1 0\r\n");
  // 4000000 gives a figure of 40000. Sector 6 is listed although 49 rounds to 0, because the total
  // decides what is listed, not the figure.
  const Listing listing = List(*universe, {{5, 4000000}, {6, 49}}, false, true);
  EXPECT_EQ(listing.console, "Sctr: 5  prb:40000\nSctr: 6  prb:0 \n\n");
  EXPECT_EQ(listing.report, "Sctr: 5  prb:40000\r\nSctr: 6  prb:0 \r\n\r\n");
}

TEST(TrafficReportTest, ListingNothingLeavesTheHeadingAndTheClosingLineEnd) {
  const auto universe = testing::UniverseFromSectors("");
  const Listing shortForm = List(*universe, {}, true, true);
  EXPECT_EQ(shortForm.console, std::string(Heading) + "\n\n");
  EXPECT_EQ(shortForm.report, std::string(Heading) + "\r\n\r\n");
  const Listing longForm = List(*universe, {}, false, true);
  EXPECT_EQ(longForm.console, "\n");
  EXPECT_EQ(longForm.report, "\r\n");
}

// Totals n, n-1, ..., 1 for sectors 1..n: listed in sector order.
std::unique_ptr<TrafficModel> Descending(int n) {
  auto model = std::make_unique<TrafficModel>();
  UniformWeights(*model);
  ClearTraffic(*model);
  // With n = 170, sector 1 gets 170 and sector 170 gets 1; no total is 0, so exactly n sectors are
  // listed.
  for (int s = 1; s <= n; ++s) model->traffic[s] = n + 1 - s;
  return model;
}

// Formats the expected entries without the report's own helpers. The total depends on n, so a
// slice of a longer listing can be built: ShortEntries(161, 170, 170) starts with sector 161 and
// total 10.
std::string ShortEntries(int first, int last, int n) {
  std::string entries;
  char entry[16];
  for (int s = first; s <= last; ++s) {
    std::snprintf(entry, sizeof entry, "%4d %5d", s, n + 1 - s);
    entries += entry;
  }
  return entries;
}

// The short form of Descending(n) on the console alone.
Listing ListDescending(int n, const std::string& answers) {
  // An empty universe is enough, as the short form takes sectors and totals from the model and
  // reads the universe only for long-form descriptions.
  const auto universe = testing::UniverseFromSectors("");
  Listing listing = ListModel(*universe, Descending(n), true, false, answers);
  EXPECT_EQ(listing.report, "");
  return listing;
}

TEST(TrafficReportTest, ConsoleAsksMoreAfterEveryHundredSixtyPasses) {
  // 159 listed: the 160th pass lists nothing but still asks.
  EXPECT_EQ(ListDescending(159, "n\n").console,
            std::string(Heading) + "\n" + ShortEntries(1, 159, 159) + "\nmore?\n");
  // A yes goes on to the end.
  const Listing yes = ListDescending(170, "y\n");
  // The typed answer is not part of the captured output, so the entry of sector 161 follows
  // "more?" directly.
  EXPECT_EQ(yes.console, std::string(Heading) + "\n" + ShortEntries(1, 160, 170) + "\nmore?" +
                             ShortEntries(161, 170, 170) + "\n");
  // Any other answer stops, leaving the sectors not yet listed as they were.
  const Listing no = ListDescending(170, "\n");
  EXPECT_EQ(no.console, std::string(Heading) + "\n" + ShortEntries(1, 160, 170) + "\nmore?\n");
  // Sector 160 was listed on the pass that asked, so its total is already cleared; 161 is the
  // first one untouched.
  EXPECT_EQ(no.model->traffic[160], 0);
  EXPECT_EQ(no.model->traffic[161], 10);
  EXPECT_EQ(no.model->traffic[170], 1);
}

TEST(TrafficReportTest, ReportFileEndsARowAfterEveryEighthPassAndNeverAsksMore) {
  const auto universe = testing::UniverseFromSectors("");
  const Listing listing = ListModel(*universe, Descending(170), true, true);
  std::string rows = std::string(Heading) + "\r\n";
  // The 21 rows starting at 1, 9, ..., 161 cover sectors 1 to 168. The last two sectors form a
  // short row, ended by the closing line end, since pass 171 is no multiple of 8.
  for (int first = 1; first <= 161; first += 8)
    rows += ShortEntries(first, first + 7, 170) + "\r\n";
  rows += ShortEntries(169, 170, 170) + "\r\n";
  EXPECT_EQ(listing.report, rows);
  // The console gets all 170 entries in one run: logging turns off the stop at pass 160, and row
  // ends go to the report alone.
  EXPECT_EQ(listing.console, std::string(Heading) + "\n" + ShortEntries(1, 170, 170) + "\n");
}

}  // namespace
}  // namespace halcyra
