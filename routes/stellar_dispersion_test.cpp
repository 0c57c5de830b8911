/*
 * Tests the dispersion figures both as console text and as returned values. The first test runs
 * the whole dialogue on small universes and compares the last line of its report. The second runs
 * the dialogue and ComputeDispersion on the same universe and source, then compares the figures
 * read back from the text with those returned.
 */
#include "routes/stellar_dispersion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "routes/search_notes.h"
#include "routes/written_figures_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::ReadDispersionReport;
using testing::WrittenDispersion;

using testing::UniverseFromSectors;

// The last line of the report of menu item S run from sector 1.
std::string AverageLine(const char* sectors) {
  auto universe = UniverseFromSectors(sectors);
  testing::ScriptedConsole typed("1\n");
  DistanceTable table{};
  StellarDispersion(typed.console, *universe, table);
  const std::string report = typed.Output();
  // The report ends in a line end, so the search begins just before that one and finds the end of
  // the line above; adding 1 steps to the start of the last line.
  const std::size_t start = report.rfind('\n', report.size() - 2) + 1;
  return report.substr(start);
}

TEST(StellarDispersion, AverageIsTakenToTheNearestHundredth) {
  struct Case {
    const char* what;
    const char* sectors;
    const char* line;
  };
  // Each fraction is the distance sum over the sectors reached, the source at distance 0 included.
  // In the third case sectors 2, 3 and 4 are at 1, 5 at 2, 6 at 3 and 7 at 4, which needs warps
  // followed backward too and makes 12 over 7.
  const Case cases[] = {
      {"1 / 2", "1 1 2 -1 0\r\n", "Average distance to (known) sectors: 0.50\n"},
      {"2 / 3 goes up", "1 2 2 3 -1 0\r\n", "Average distance to (known) sectors: 0.67\n"},
      {"12 / 7 goes down", "1 2 2 3 -1 0\r\n4 1 1 -1 0\r\n5 1 2 -1 0\r\n6 2 7 5 -1 0\r\n",
       "Average distance to (known) sectors: 1.71\n"},
      {"9 / 8 is an exact half and goes up", "1 5 2 3 4 5 6 -1 0\r\n2 1 7 -1 0\r\n3 1 8 -1 0\r\n",
       "Average distance to (known) sectors: 1.13\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(AverageLine(c.sectors), c.line) << c.what;
}

// The two-digit remainder keeps its leading zero: 105 becomes "1.05".
std::string AverageText(long long hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return text;
}

TEST(ComputeDispersion, GivesTheFiguresTheDialogueWrites) {
  // The Star Dock of the sample, sector 1, unexplored sectors, and sectors
  // far out; the dense universes and the fan-out fill the queue.
  const SectorNumber sources[] = {1, 2, 37, 244, 500, 787, 913, 1000};
  long long queueFullLines = 0;
  for (const auto& [name, universe] : testing::FigureUniverses()) {
    for (const SectorNumber source : sources) {
      SCOPED_TRACE(name + " from " + std::to_string(source));
      testing::ScriptedConsole typed(std::to_string(source) + "\n");
      auto dialogueTable = std::make_unique<DistanceTable>();
      StellarDispersion(typed.console, *universe, *dialogueTable);
      const WrittenDispersion written = ReadDispersionReport(typed.Output());

      CountedSearchNotes notes;
      // A table of its own keeps the distances left by the dialogue out of this result.
      auto table = std::make_unique<DistanceTable>();
      const Dispersion figures = ComputeDispersion(notes, *universe, source, *table);
      for (int k = 0; k < DispersionBuckets; ++k)
        EXPECT_EQ(figures.buckets[k], written.buckets[k]) << k;
      EXPECT_EQ(figures.far, written.far);
      EXPECT_EQ(figures.unreachable, written.unreachable);
      EXPECT_EQ(AverageText(AverageHundredths(figures)), written.average);
      EXPECT_EQ(notes.queueFull, written.queueFullLines);
      queueFullLines += written.queueFullLines;
    }
  }
  // Without at least one refused push, the queueFull comparison above would only ever have matched
  // zeros.
  EXPECT_GT(queueFullLines, 0);
}

}  // namespace
}  // namespace halcyra
