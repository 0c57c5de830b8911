/*
 * Plays the menu item on a scripted console and checks the listing it prints against a ranking
 * computed directly from the same universe and weights. Both sides go through ComputeTraffic, so
 * the test covers what the menu item adds around it: passing on the answers and listing the result
 * in full and in order.
 */
#include "traffic/traffic_analysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "routes/search_notes.h"
#include "traffic/traffic_model.h"
#include "traffic/written_listing_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::ReadShortListing;
using testing::WrittenListing;

TEST(TrafficAnalysis, ListsTheRankingAndTotalsOfComputeTraffic) {
  long long queueFullLines = 0;
  for (const auto& [name, universe] : testing::FigureUniverses()) {
    for (const TrafficWeights weights : {TrafficWeights::PortHeavy, TrafficWeights::Uniform}) {
      const bool portHeavy = weights == TrafficWeights::PortHeavy;
      SCOPED_TRACE(name + (portHeavy ? ", port-heavy" : ", uniform"));
      // Not put off, the weights, not logged, the short report, and a yes
      // to every "more?".
      std::string answers = std::string("n\n") + (portHeavy ? "1" : "2") + "\nn\ny\n";
      // Integer division rounds down, so the added 1 covers a partly filled last page.
      for (int page = 0; page < MaxSector / 160 + 1; ++page) answers += "y\n";
      testing::ScriptedConsole session(answers);
      TrafficAnalysis(session.console, *universe);
      const WrittenListing written = ReadShortListing(session.Output());

      CountedSearchNotes notes;
      auto model = std::make_unique<TrafficModel>();
      ComputeTraffic(notes, *universe, weights, *model);
      auto ranking = std::make_unique<TrafficRanking>();
      RankTraffic(*model, *ranking);
      std::vector<std::pair<int, long long>> ranked;
      for (int k = 0; k < ranking->count; ++k) {
        const SectorNumber sector = ranking->sectors[k];
        ranked.emplace_back(sector, static_cast<long long>(model->traffic[sector]));
      }
      // Two empty lists would compare equal, so the next check needs this one.
      EXPECT_FALSE(ranked.empty());
      EXPECT_EQ(ranked, written.entries);
      EXPECT_EQ(notes.queueFull, written.queueFullLines);
      queueFullLines += written.queueFullLines;
    }
  }
  // The matching counts above would also hold if every run had none.
  EXPECT_GT(queueFullLines, 0);  // the fan-out fills the queue
}

}  // namespace
}  // namespace halcyra
