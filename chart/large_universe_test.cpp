// halcyra-chart on universes larger than the menu program's: generated
// universes of 5,000, 20,000 and 65,535 sectors read with --sectors, their
// courses, nearest sectors and trade pairs checked against plain searches of
// the test's own, traffic the same on one thread as on many, the export
// written back unchanged, and the refusals of sectors above the limit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_database.h"
#include "chart/chart_fixture.h"
#include "chart/chart_program.h"
#include "chart/figures/traffic_figures.h"
#include "routes/stellar_dispersion.h"
#include "testing/built_program_fixture.h"
#include "universe/database_reader.h"
#include "universe/port_classes.h"
#include "universe/reader_notes.h"
#include "universe/universe.h"

namespace halcyra {
namespace {

using testing::Json;

struct LargeCase {
  const char* name;  // a universe the build generated for the tests
  int sectors;
};

constexpr LargeCase LargeCases[] = {
    {"realistic-5000", 5000},
    {"dense-5000", 5000},
    {"realistic-20000", 20000},
    {"realistic-65535", 65535},
};

// Names the case in the test list rather than its bytes.
void PrintTo(const LargeCase& c, std::ostream* out) {
  *out << c.name;
}

std::string UniversePath(const LargeCase& c) {
  return std::string(HALCYRA_TEST_UNIVERSES) + "/" + c.name + ".txt";
}

// Keeps every warning of the reader.
class KeptNotes : public ReaderNotes {
 public:
  std::vector<std::string> warnings;
  void Report(std::string_view) override {}
  void Warning(std::string_view line) override { warnings.emplace_back(line); }
};

std::unique_ptr<Universe> ReadLarge(const LargeCase& c) {
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, c.sectors);
  KeptNotes notes;
  std::ifstream file(UniversePath(c), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(ReadDatabase(notes, *universe, bytes).outcome, DatabaseOutcome::Read) << c.name;
  EXPECT_EQ(notes.warnings, std::vector<std::string>()) << c.name;
  return universe;
}

// The plain forward search: warps out of every sector as the file lists
// them, each distance one more than the sector it was found from.
std::vector<int> PlainDistances(const Universe& universe, int from) {
  std::vector<int> distance(static_cast<std::size_t>(universe.sectorCount) + 1, -1);
  std::deque<int> waiting{from};
  distance[from] = 0;
  while (!waiting.empty()) {
    const int s = waiting.front();
    waiting.pop_front();
    const SectorRecord& record = universe.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      const int to = record.warps[j];
      if (to < 1 || to > universe.sectorCount || distance[to] != -1) continue;
      distance[to] = distance[s] + 1;
      waiting.push_back(to);
    }
  }
  return distance;
}

std::vector<int> ExploredSectors(const Universe& universe) {
  std::vector<int> explored;
  for (int s = 1; s <= universe.sectorCount; ++s) {
    if (universe.sectors[s].warpCount != 0) explored.push_back(s);
  }
  return explored;
}

Json AnswerJson(const Universe& universe, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin() + 1, "unused.txt");
  arguments.emplace_back("--json");
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = AnswerCommandLine(arguments, universe, out, err);
  EXPECT_LE(exitCode, 1) << arguments[0] << ": " << err.str();
  return exitCode <= 1 ? Json::parse(out.str()) : Json();
}

class LargeUniverse : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeUniverse, CoursesAndNearestSectorsAreThoseOfAPlainSearch) {
  const LargeCase c = GetParam();
  const auto universe = ReadLarge(c);
  ASSERT_EQ(universe->sectorCount, c.sectors);
  const std::vector<int> explored = ExploredSectors(*universe);
  ASSERT_GT(explored.size(), static_cast<std::size_t>(c.sectors / 2));
  std::mt19937 random(static_cast<unsigned>(c.sectors));
  for (int trial = 0; trial < 4; ++trial) {
    const int from = explored[random() % explored.size()];
    const std::vector<int> distance = PlainDistances(*universe, from);
    // The highest sector numbers too: they are the ones a 1000-sector
    // reader would have lost.
    for (const int to : {c.sectors, c.sectors - 1, 1 + static_cast<int>(random() % c.sectors)}) {
      const Json course =
          AnswerJson(*universe, {"course", std::to_string(from), std::to_string(to)});
      const std::string what =
          std::string(c.name) + " " + std::to_string(from) + " -> " + std::to_string(to);
      if (distance[to] == -1) {
        EXPECT_TRUE(course["sectors"].empty()) << what;
        continue;
      }
      ASSERT_EQ(course["length"], distance[to]) << what;
      const auto& sectors = course["sectors"];
      ASSERT_EQ(sectors.size(), static_cast<std::size_t>(distance[to]) + 1) << what;
      for (std::size_t k = 1; k < sectors.size(); ++k) {
        EXPECT_TRUE(HasWarp(*universe, sectors[k - 1].get<int>(), sectors[k].get<int>())) << what;
      }
    }
    // Every unexplored sector reached, by length and then by number.
    std::vector<std::pair<int, int>> expected;
    for (int s = 1; s <= c.sectors; ++s) {
      if (distance[s] != -1 && universe->sectors[s].warpCount == 0) {
        expected.emplace_back(distance[s], s);
      }
    }
    std::sort(expected.begin(), expected.end());
    const Json nearest =
        AnswerJson(*universe, {"nearest", std::to_string(from), "--unexplored", "--limit", "0"});
    std::vector<std::pair<int, int>> found;
    for (const auto& row : nearest["sectors"]) found.emplace_back(row["length"], row["sector"]);
    EXPECT_EQ(found, expected) << c.name << " from " << from;
  }
}

TEST_P(LargeUniverse, TradePairsAreEveryPairOfAPlainScan) {
  const LargeCase c = GetParam();
  const auto universe = ReadLarge(c);
  std::set<std::pair<int, int>> expected;
  for (int a = 1; a <= c.sectors; ++a) {
    const SectorRecord& first = universe->sectors[a];
    for (int j = 1; j <= first.warpCount; ++j) {
      const int b = first.warps[j];
      if (b <= a || !HasWarp(*universe, b, a)) continue;
      const SectorRecord& second = universe->sectors[b];
      if (!IsTradingClass(first.portClass) || !IsTradingClass(second.portClass)) continue;
      if (FindPort(*universe, a) == 0 || FindPort(*universe, b) == 0) continue;
      if ((GoodsSold(first.portClass) & GoodsBought(second.portClass)) == 0) continue;
      if ((GoodsSold(second.portClass) & GoodsBought(first.portClass)) == 0) continue;
      expected.insert({a, b});
    }
  }
  // Six random warps out of every sector make few of them two-way.
  if (std::string_view(c.name).starts_with("realistic")) {
    ASSERT_FALSE(expected.empty()) << c.name;
  }
  const Json pairs = AnswerJson(*universe, {"pairs", "--min-amount", "0", "--limit", "0"});
  std::set<std::pair<int, int>> found;
  for (const auto& pair : pairs["pairs"]) {
    found.insert({pair["first"]["sector"].get<int>(), pair["second"]["sector"].get<int>()});
  }
  EXPECT_EQ(found, expected) << c.name;
}

TEST_P(LargeUniverse, ExportAsADatabaseReadsBackTheSameUniverse) {
  const LargeCase c = GetParam();
  const std::string sectors = std::to_string(c.sectors);
  const auto exported =
      testing::Chart({"export", UniversePath(c), "--format", "database", "--sectors", sectors});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  const testing::TemporaryFolder folder;
  const std::string written = (folder.Path() / "written.txt").string();
  std::ofstream(written, std::ios::binary) << exported.out;
  // Written again from what was read back, the same bytes; as JSON, the
  // same universe as the generated file's.
  const auto again =
      testing::Chart({"export", written, "--format", "database", "--sectors", sectors});
  EXPECT_EQ(again.out, exported.out) << c.name;
  const auto original = testing::Chart({"export", UniversePath(c), "--sectors", sectors});
  const auto readBack = testing::Chart({"export", written, "--sectors", sectors});
  ASSERT_EQ(original.exitCode, 0);
  EXPECT_EQ(readBack.out, original.out) << c.name;
  EXPECT_NE(original.out.find("\"sector\": " + sectors), std::string::npos) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Generated, LargeUniverse, ::testing::ValuesIn(LargeCases),
                         [](const ::testing::TestParamInfo<LargeCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(LargeTraffic, OneThreadGivesTheTotalsOfEveryCount) {
  for (const LargeCase c : {LargeCases[0], LargeCases[1]}) {
    const auto universe = ReadLarge(c);
    for (const TrafficWeights weights : {TrafficWeights::PortHeavy, TrafficWeights::Uniform}) {
      const TrafficFigures one = ComputeTrafficFigures(*universe, weights, 0, 1);
      ASSERT_GT(one.found, 0) << c.name;
      EXPECT_EQ(one.queueFull, 0) << c.name;
      for (const int threads : {2, 7, 16}) {
        const TrafficFigures many = ComputeTrafficFigures(*universe, weights, 0, threads);
        ASSERT_EQ(many.found, one.found)
            << c.name << " " << TrafficWeightsName(weights) << " " << threads;
        for (int k = 0; k < one.found; ++k) {
          ASSERT_EQ(many.rows[k].sector, one.rows[k].sector) << c.name << " rank " << k;
          ASSERT_EQ(many.rows[k].total, one.rows[k].total) << c.name << " rank " << k;
        }
      }
    }
  }
}

// With uniform weights a sector's total is 2 for every route between
// explored sectors that passes through it (ends included): on a small
// universe, every shortest-route tree counted by hand; once with every
// sector explored, once with every tenth one unexplored, a leaf that no
// route ends at or passes.
TEST(LargeTraffic, TotalsAreThoseOfThePlainRouteTrees) {
  constexpr int Sectors = 1200;
  for (const int unexploredEvery : {Sectors + 1, 10}) {
    std::string lines;
    std::mt19937 random(7);
    int explored = 0;
    for (int s = 1; s <= Sectors; ++s) {
      if (s % unexploredEvery == 0) continue;
      ++explored;
      lines += std::to_string(s) + " 3";
      for (int j = 0; j < 3; ++j) lines += ' ' + std::to_string(1 + random() % Sectors);
      lines += " -1 0\r\n";
    }
    auto universe = std::make_unique<Universe>();
    SizeUniverse(*universe, Sectors);
    KeptNotes notes;
    ASSERT_EQ(ReadDatabase(notes, *universe,
                           "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\n"
                           "Sector data starts here...\r\n" +
                               lines)
                  .outcome,
              DatabaseOutcome::Read);
    std::vector<long long> expected(Sectors + 1, 0);
    for (int source = 1; source <= Sectors; ++source) {
      if (universe->sectors[source].warpCount == 0) continue;
      // The tree of the forward search: each sector found from the first
      // sector, in queue order, whose warp reaches it.
      std::vector<int> parent(Sectors + 1, -1);
      std::deque<int> waiting{source};
      parent[source] = 0;
      while (!waiting.empty()) {
        const int s = waiting.front();
        waiting.pop_front();
        for (int j = 1; j <= universe->sectors[s].warpCount; ++j) {
          const int to = universe->sectors[s].warps[j];
          if (parent[to] != -1) continue;
          parent[to] = s;
          waiting.push_back(to);
        }
      }
      for (int end = 1; end <= Sectors; ++end) {
        if (parent[end] == -1 || universe->sectors[end].warpCount == 0) continue;
        for (int s = end; s != 0; s = parent[s]) expected[s] += 2;
      }
    }
    const TrafficFigures figures = ComputeTrafficFigures(*universe, TrafficWeights::Uniform, 0, 3);
    ASSERT_EQ(figures.found, explored) << "every " << unexploredEvery;
    for (const TrafficRow& row : figures.rows) {
      EXPECT_EQ(row.total, expected[row.sector]) << "sector " << row.sector;
    }
  }
}

// Reads the sector lines ("sector warps... port flags") into a universe of
// sectors sectors.
std::unique_ptr<Universe> UniverseOfLines(int sectors, const std::string& lines) {
  auto universe = std::make_unique<Universe>();
  SizeUniverse(*universe, sectors);
  KeptNotes notes;
  EXPECT_EQ(ReadDatabase(notes, *universe,
                         "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\n"
                         "Sector data starts here...\r\n" +
                             lines)
                .outcome,
            DatabaseOutcome::Read);
  EXPECT_EQ(notes.warnings, std::vector<std::string>());
  return universe;
}

// Lengths beyond the 32767 of a 16-bit count: a dead end 1 at the end of a
// corridor of 40,000 warps (both ways) to the junction 40001, which opens
// on two unexplored sectors.
TEST(LargeFigures, ACorridorLongerThanSixteenBitsIsMeasuredWhole) {
  constexpr int Junction = 40001;
  std::string lines = "1 1 2 -1 0\r\n";
  for (int s = 2; s < Junction; ++s) {
    lines += std::to_string(s) + " 2 " + std::to_string(s - 1) + ' ' + std::to_string(s + 1) +
             " -1 0\r\n";
  }
  lines += std::to_string(Junction) + " 3 40000 40002 40003 -1 0\r\n";
  const auto universe = UniverseOfLines(LargestSectorCount, lines);

  const Json bottles = AnswerJson(*universe, {"bottlenecks", "--min-depth", "1"});
  ASSERT_EQ(bottles["bottles"].size(), 1u);
  EXPECT_EQ(bottles["bottles"][0]["dead_end"], 1);
  EXPECT_EQ(bottles["bottles"][0]["end"], Junction);
  EXPECT_EQ(bottles["bottles"][0]["length"], Junction - 1);
  EXPECT_EQ(bottles["longest"], Junction - 1);
  EXPECT_EQ(bottles["lengths"].back(), 1);  // the longer-than-eight counter

  const Json deadEnds = AnswerJson(*universe, {"deadends"});
  ASSERT_EQ(deadEnds["tunnels"].size(), 1u);
  EXPECT_EQ(deadEnds["longest"], deadEnds["tunnels"][0]["length"]);
  EXPECT_GT(deadEnds["longest"].get<int>(), 32767);

  for (const auto& [from, to] : {std::pair{"1", "40001"}, {"40001", "1"}}) {
    const Json course = AnswerJson(*universe, {"course", from, to});
    EXPECT_EQ(course["length"], Junction - 1) << from << " -> " << to;
    EXPECT_EQ(course["sectors"].size(), static_cast<std::size_t>(Junction)) << from;
  }
  const Json dispersion = AnswerJson(*universe, {"dispersion", "1"});
  EXPECT_EQ(dispersion["far"], Junction + 2 - DispersionBuckets);
}

// More than 32767 sectors at one distance: a tree of six warps from every
// sector, 46,656 leaves six warps from its root.
TEST(LargeFigures, ADispersionCountsEverySectorAtOneDistance) {
  std::string lines;
  constexpr int Branching = 1 + 6 + 36 + 216 + 1296 + 7776;  // within five warps
  int next = 2;
  for (int s = 1; s <= Branching; ++s) {
    lines += std::to_string(s) + " 6";
    for (int j = 0; j < 6; ++j) lines += ' ' + std::to_string(next++);
    lines += " -1 0\r\n";
  }
  const auto universe = UniverseOfLines(LargestSectorCount, lines);
  const Json dispersion = AnswerJson(*universe, {"dispersion", "1"});
  const std::vector<int> expected = {1, 6, 36, 216, 1296, 7776, 46656};
  for (std::size_t d = 0; d < expected.size(); ++d) {
    EXPECT_EQ(dispersion["by_distance"][d], expected[d]) << "distance " << d;
  }
  EXPECT_EQ(dispersion["reached"], next - 1);
}

// The note written when the size was not given and the database needs more
// than the menu's.
std::string SizeNote(const std::string& path, int sectors) {
  return "halcyra-chart: " + path + ": no size given: read as a universe of " +
         std::to_string(sectors) +
         " sectors, the highest it names; give the game's full size with --sectors N (or "
         "HALCYRA_SECTORS)\n";
}

TEST(LargeReading, WithoutASizeTheHighestSectorNamedGivesIt) {
  for (const LargeCase& c : LargeCases) {
    const std::string path = UniversePath(c);
    const auto unsized = testing::Chart({"dispersion", path, "1", "--json"});
    const auto sized =
        testing::Chart({"dispersion", path, "1", "--json", "--sectors", std::to_string(c.sectors)});
    ASSERT_EQ(unsized.exitCode, 0) << c.name << unsized.err;
    // One note, and the answer of the right size, which it says.
    EXPECT_EQ(unsized.err, SizeNote(path, c.sectors)) << c.name;
    EXPECT_EQ(unsized.out, sized.out) << c.name;
    EXPECT_EQ(Json::parse(unsized.out)["universe_sectors"], c.sectors) << c.name;
    EXPECT_EQ(Json::parse(unsized.out)["queue_full"], 0) << c.name;
    // Read once at the largest size and kept at its own: the whole universe
    // as read at the size given.
    EXPECT_EQ(testing::Chart({"export", path}).out,
              testing::Chart({"export", path, "--sectors", std::to_string(c.sectors)}).out)
        << c.name;
  }

  // A Star Dock far above every sector line: its number is the size, up to
  // which the sector arguments are then checked.
  const testing::DatabaseFile dock(
      "::Corvantis Data file::\r\nSpace Dock: 40000\r\n0\r\n0\r\n"
      "Sector data starts here...\r\n1 1 2 -1 0\r\n2 1 1 -1 0\r\n");
  const auto dockSector = testing::Chart({"sector", dock.name(), "40000", "--json"});
  EXPECT_EQ(dockSector.exitCode, 0) << dockSector.err;
  EXPECT_EQ(dockSector.err, SizeNote(dock.name(), 40000));
  EXPECT_EQ(Json::parse(dockSector.out)["star_dock"], 40000);
  const auto beyond = testing::Chart({"sector", dock.name(), "40001"});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_EQ(beyond.out, "");
  EXPECT_NE(beyond.err.find("'40001' is not a sector number (1 to 40000)"), std::string::npos)
      << beyond.err;

  // The built program alike, its sector 5000 known without the size.
  const std::string path = UniversePath(LargeCases[0]);
  testing::ProgramOptions program;
  program.program = HALCYRA_CHART_PROGRAM;
  program.arguments = {"sector", path, "5000"};
  const testing::FinishedRun built = testing::RunProgramToEnd(program);
  EXPECT_TRUE(built.end.exited && built.end.code == 0) << built.errors;
  EXPECT_EQ(built.errors, SizeNote(path, 5000));
  EXPECT_EQ(built.output, testing::Chart({"sector", path, "5000", "--sectors", "5000"}).out);

  // Nothing above the menu's size: its 1000 sectors and rules, no note.
  const auto sample = testing::Chart({"dispersion", testing::SamplePath(), "787", "--json"});
  EXPECT_EQ(sample.err, "");
  EXPECT_EQ(Json::parse(sample.out)["universe_sectors"], MaxSector);
}

TEST(LargeReading, ASizeTooSmallIsSummarisedWithTheSizeNeeded) {
  const LargeCase c = LargeCases[0];
  const std::string path = UniversePath(c);
  // Every refusal a read at 1000 sectors makes.
  KeptNotes notes;
  {
    auto universe = std::make_unique<Universe>();
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    ReadDatabase(notes, *universe, bytes);
  }
  const int refusals = static_cast<int>(notes.warnings.size());
  ASSERT_GT(refusals, 3000);

  for (const int size : {1000, 4000}) {
    const std::string limit = std::to_string(size);
    const auto result = testing::Chart({"course", path, "1", "2", "--sectors", limit});
    std::vector<std::string> lines;
    std::istringstream err(result.err);
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 2u) << result.err;
    // The first few refusals, naming the limit, then how many in all, then
    // the size the database needs.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(ShownWarnings) + 2) << result.err;
    for (int k = 0; k < ShownWarnings; ++k) {
      EXPECT_NE(lines[k].find("(above sector " + limit + ", the last of --sectors " + limit + ")"),
                std::string::npos)
          << lines[k];
    }
    if (size == 1000) {
      EXPECT_EQ(lines[ShownWarnings],
                "halcyra-chart: " + path + ": and " + std::to_string(refusals - ShownWarnings) +
                    " more lines refused like these (" + std::to_string(refusals) + " in all)");
    }
    EXPECT_EQ(lines[ShownWarnings + 1],
              "halcyra-chart: " + path +
                  ": hint: the database names sectors up to 5000; give its size with --sectors "
                  "5000 (or HALCYRA_SECTORS), or no size to read it at 5000");
  }
  // The right size: not a line.
  const auto right = testing::Chart({"course", path, "1", "2", "--sectors", "5000"});
  EXPECT_EQ(right.err, "");
}

TEST(LargeReading, SectorCountsOutsideTheRangeAreUsageErrors) {
  const std::string path = UniversePath(LargeCases[0]);
  struct BadSize {
    std::vector<std::string> arguments;
    const char* reason;
  };
  const BadSize cases[] = {
      {{"course", path, "1", "2", "--sectors", "999"}, "'999' is not a number of sectors"},
      {{"course", path, "1", "2", "--sectors", "65536"}, "'65536' is not a number of sectors"},
      {{"course", path, "1", "2", "--sectors", "abc"}, "'abc' is not a number of sectors"},
      {{"course", path, "1", "2", "--sectors=-5"}, "'-5' is not a number of sectors"},
      {{"course", path, "1", "2", "--sectors"}, "--sectors: 1 required N"},
      {{"sector", path, "5001", "--sectors", "5000"}, "'5001' is not a sector number (1 to 5000)"},
      {{"route", path, "1", "70000", "--sectors", "65535"},
       "'70000' is not a sector number (1 to 65535)"},
  };
  for (const BadSize& c : cases) {
    const auto result = testing::Chart(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.reason;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.reason;
  }
  // Sector 5000 is a sector of a 5000-sector universe, the option given in
  // either form.
  for (const std::string option : {"--sectors=5000", "--sectors"}) {
    std::vector<std::string> arguments{"sector", path, "5000", option};
    if (option == "--sectors") arguments.emplace_back("5000");
    EXPECT_EQ(testing::Chart(arguments).exitCode, 0) << option;
  }
}

TEST(LargeReading, TheEnvironmentGivesTheSizeAndTheOptionWins) {
  const std::string path = UniversePath(LargeCases[0]);
  ASSERT_EQ(setenv("HALCYRA_SECTORS", "5000", 1), 0);
  const auto fromEnvironment = testing::Chart({"sector", path, "5000"});
  const auto optionWins = testing::Chart({"sector", path, "5000", "--sectors", "1000"});
  ASSERT_EQ(setenv("HALCYRA_SECTORS", "12x", 1), 0);
  const auto badEnvironment = testing::Chart({"sector", path, "5"});
  // With the option given the variable is not read, even when it is no size.
  const auto optionOverBadEnvironment =
      testing::Chart({"sector", path, "5000", "--sectors", "5000"});
  unsetenv("HALCYRA_SECTORS");
  EXPECT_EQ(optionOverBadEnvironment.exitCode, 0) << optionOverBadEnvironment.err;
  EXPECT_EQ(optionOverBadEnvironment.err, "");
  EXPECT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.err;
  EXPECT_EQ(fromEnvironment.err, "");
  EXPECT_EQ(optionWins.exitCode, 2);
  EXPECT_NE(optionWins.err.find("'5000' is not a sector number (1 to 1000)"), std::string::npos);
  EXPECT_EQ(badEnvironment.exitCode, 2);
  EXPECT_NE(badEnvironment.err.find("HALCYRA_SECTORS: '12x' is not a number of sectors"),
            std::string::npos);
}

TEST(LargeReading, ADatabaseOverSixtyFourMebibytesIsRefusedAtAnySize) {
  const testing::TemporaryFolder folder;
  const std::string path = (folder.Path() / "huge.txt").string();
  {
    std::ofstream file(path, std::ios::binary);
    file << "::Corvantis Data file::\r\n";
    file << std::string((64 << 20) + 1, ' ');
  }
  const auto result = testing::Chart({"sector", path, "1", "--sectors", "65535"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("too large for a database (over 64 MiB)"), std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace halcyra
