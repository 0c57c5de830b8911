#include "routes/stellar_dispersion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::UniverseFromSectors;

// The last line of the report of menu item S run from sector 1.
std::string AverageLine(const char* sectors) {
  auto universe = UniverseFromSectors(sectors);
  testing::ScriptedConsole typed("1\n");
  DistanceTable table{};
  StellarDispersion(typed.console, *universe, table);
  const std::string report = typed.Output();
  const std::size_t start = report.rfind('\n', report.size() - 2) + 1;
  return report.substr(start);
}

TEST(StellarDispersion, AverageIsTakenToTheNearestHundredth) {
  struct Case {
    const char* what;
    const char* sectors;
    const char* line;
  };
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

}  // namespace
}  // namespace halcyra
