// explore: the stops it chooses, the order it visits them in and each leg,
// checked against a plain reading of the universe: the nearest stops,
// every order tried for the shortest trip, every leg a shortest course.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "chart/option_lists.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::DatabaseFile;
using testing::Json;

// From 1 (itself next to the unexplored 15): 2 and 3 at one warp, 2 with
// one warp into the unexplored (10), 3 with two (11, 12); 4 at two warps
// (13), 6 at three (14); 5 leads into nothing unexplored. 20 and 21 lead
// only to each other.
constexpr std::string_view Edge =
    "::Corvantis Data file::\nSpace Dock: 0\n0\n0\nSector data starts here...\n"
    "1 3 2 3 15 -1 0\n2 3 1 4 10 -1 0\n3 4 1 5 11 12 -1 0\n4 3 2 6 13 -1 0\n"
    "5 2 3 6 -1 0\n6 3 4 5 14 -1 0\n20 1 21 -1 0\n21 1 20 -1 0\n";

// Copies a JSON list of numbers into ints, so that it can be sorted, compared and used as indexes.
std::vector<int> Ints(const Json& list) {
  std::vector<int> values;
  for (const Json& value : list) values.push_back(value);
  return values;
}

// Sector 3 is chosen before 2, having more unexplored warps, yet 2 is visited first. Both orders
// take 3 warps (1 > 2 > 1 > 3 and 1 > 3 > 1 > 2), and the tie goes to the order that reads
// smaller. Sector 1 is not among the 4 in reach, although it leads to the unexplored 15.
TEST(ExploreCommandTest, AnswersInTextAndJson) {
  const DatabaseFile database(Edge);
  const ChartResult text = Chart({"explore", database.name(), "1", "--stops", "2"});
  EXPECT_EQ(text.exitCode, ChartExitAnswered) << text.err;
  EXPECT_EQ(text.out,
            "Explore from 1: the 2 nearest of the 4 sectors in reach with warps into unexplored "
            "ones\n"
            "Route 1 > 2 > 3, in the best order: 3 warps\n"
            "1 to 2, 1 warp: 1 > 2\n"
            "2 to 3, 2 warps: 2 > 1 > 3\n"
            "Unexplored beyond each stop:\n"
            "     2: 10\n"
            "     3: 11 12\n");
  // Round 3, 4 and 6 and back, 8 warps either way: the order whose stops
  // read smaller goes first.
  const ChartResult json =
      Chart({"explore", database.name(), "1", "--back", "--avoid", "2", "--json"});
  // Avoiding 2 leaves three stops, fewer than the default of 12 asked for. It also puts sector 4
  // four warps from the start instead of two, as the way there is now 1 > 3 > 5 > 6 > 4.
  EXPECT_EQ(json.exitCode, ChartExitAnswered) << json.err;
  EXPECT_EQ(json.out, R"({
  "from": 1,
  "stops_asked": 12,
  "found": 3,
  "order": "best",
  "stops": [1, 3, 4, 6],
  "length": 8,
  "legs": [
    {"from": 1, "to": 3, "length": 1, "sectors": [1, 3]},
    {"from": 3, "to": 4, "length": 3, "sectors": [3, 5, 6, 4]},
    {"from": 4, "to": 6, "length": 1, "sectors": [4, 6]},
    {"from": 6, "to": 1, "length": 3, "sectors": [6, 5, 3, 1]}
  ],
  "best_order": true,
  "back": true,
  "avoid": [2],
  "stuck": null,
  "unexplored": [
    {"stop": 3, "course_from_start": 1, "sectors": [11, 12]},
    {"stop": 4, "course_from_start": 4, "sectors": [13]},
    {"stop": 6, "course_from_start": 3, "sectors": [14]}
  ]
}
)");
}

// Each case pins one step of the choice: the nearest first, then more unexplored warps, then the
// lower number.
TEST(ExploreCommandTest, ChoosesTheNearestStopsWithTheirTies) {
  const DatabaseFile database(Edge);
  struct Case {
    std::vector<std::string> options;
    std::vector<int> chosen;  // in the order chosen: nearest, more unexplored, lower number
  };
  // With one stop, 3 beats 2 at the same distance by two unexplored warps to one. Avoiding 11
  // makes them equal, and the lower number wins. Avoiding 10, 11 and 12 leaves both without any,
  // so 4 is next. Avoiding 2 and 3 leaves only the unexplored 15 to enter from 1, and so no stop
  // at all.
  const Case cases[] = {
      {{"--stops", "1"}, {3}},
      {{"--stops", "2"}, {3, 2}},
      {{"--stops", "4"}, {3, 2, 4, 6}},
      {{"--stops", "100"}, {3, 2, 4, 6}},
      // An avoided unexplored sector counts for no stop: 3 keeps only 12.
      {{"--stops", "2", "--avoid", "11"}, {2, 3}},
      {{"--stops", "1", "--avoid", "11"}, {2}},
      {{"--stops", "1", "--avoid", "10,11,12"}, {4}},
      {{"--avoid", "2,3"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"explore", database.name(), "1", "--json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ChartResult result = Chart(arguments);
    // A case without stops exits with its own code but still prints JSON, which is why the parsing
    // below needs no exception for it.
    ASSERT_EQ(result.exitCode, c.chosen.empty() ? ChartExitNothing : ChartExitAnswered)
        << result.err;
    const Json answer = Json::parse(result.out);
    std::vector<std::pair<int, int>> stops;  // (course from the start, stop)
    for (const Json& stop : answer["unexplored"]) {
      stops.emplace_back(stop["course_from_start"], stop["stop"]);
    }
    std::vector<int> visited;
    for (const auto& [length, stop] : stops) visited.push_back(stop);
    std::vector<int> chosen = c.chosen;
    // The answer lists stops in the order visited and the case in the order chosen, so both are
    // sorted and only the sets are compared.
    std::sort(visited.begin(), visited.end());
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(visited, chosen) << c.options[0] << ' ' << c.options.back();
    // The answer's found counts the candidates before --stops cuts them, so it may exceed the
    // number chosen: 4 for a trip of one stop.
    EXPECT_EQ(answer["found"] >= static_cast<int>(c.chosen.size()), true);
  }
  // 20 and 21 lead only to each other, so every sector in reach is explored and none has a warp
  // into an unexplored one.
  const ChartResult none = Chart({"explore", database.name(), "20"});
  EXPECT_EQ(none.exitCode, ChartExitNothing);
  EXPECT_EQ(none.out,
            "Explore from 20: no explored sector with a known course from it has a warp into an "
            "unexplored sector.\n");
  // Sector 10 is unexplored and has no known warps out, so no stop can be reached from it. That is
  // an answer with nothing found, not an error.
  const ChartResult unexplored = Chart({"explore", database.name(), "10", "--json"});
  EXPECT_EQ(unexplored.exitCode, ChartExitNothing);
  EXPECT_EQ(Json::parse(unexplored.out)["found"], 0);
  // One below the range, one above it and a text that is no number all get the same message.
  for (const char* stops : {"0", "101", "x"}) {
    const ChartResult bad = Chart({"explore", database.name(), "1", "--stops", stops});
    EXPECT_EQ(bad.exitCode, ChartExitError);
    EXPECT_NE(bad.err.find("is not a number of stops (1 to 100)"), std::string::npos) << bad.err;
  }
}

// The stops a plain reading gives: explored sectors with a course from
// `from`, not `from`, with warps into unexplored sectors not avoided; by
// length, more such warps, number.
std::vector<int> PlainStops(const Universe& universe, const std::vector<std::set<int>>& warps,
                            const std::vector<int>& distance, int from,
                            const std::set<int>& avoided, int count) {
  struct Candidate {
    int length, unexplored, sector;
  };
  std::vector<Candidate> candidates;
  for (int s = 1; s <= MaxSector; ++s) {
    // A negative distance means no course from the start, and a sector without known warps is
    // unexplored and cannot be a stop.
    if (s == from || distance[s] < 0 || universe.sectors[s].warpCount == 0) continue;
    int unexplored = 0;
    for (const int to : warps[s]) {
      // Adds 1 for a true condition. The warps are a set, so a sector listed twice in one line
      // counts once.
      unexplored += universe.sectors[to].warpCount == 0 && !avoided.count(to);
    }
    if (unexplored > 0) candidates.push_back({distance[s], unexplored, s});
  }
  // No two candidates share a sector number, so the last comparison settles every tie and there is
  // exactly one expected list.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.length != b.length) return a.length < b.length;
    if (a.unexplored != b.unexplored) return a.unexplored > b.unexplored;
    return a.sector < b.sector;
  });
  std::vector<int> stops;
  // Asking for more stops than there are candidates gives them all, not an error.
  for (int i = 0; i < count && i < static_cast<int>(candidates.size()); ++i) {
    stops.push_back(candidates[i].sector);
  }
  return stops;
}

// Checks each leg of answer: a course along known warps from its stop to
// the next, through no avoided sector, as short as a plain search finds.
void ExpectShortestLegs(const Json& answer, const std::vector<std::set<int>>& warps,
                        const std::set<int>& avoided, const std::string& name) {
  int total = 0;
  for (const Json& leg : answer["legs"]) {
    const std::vector<int> sectors = Ints(leg["sectors"]);
    // front() and back() below need at least one sector. The assertion leaves only this function;
    // the calling test goes on.
    ASSERT_FALSE(sectors.empty()) << name;
    EXPECT_EQ(sectors.front(), leg["from"]) << name;
    EXPECT_EQ(sectors.back(), leg["to"]) << name;
    // Starts at the second sector, checking each step from the one before it. The first sector is
    // not held against the avoided ones, but it was the end of the previous leg, or FROM.
    for (std::size_t i = 1; i < sectors.size(); ++i) {
      EXPECT_TRUE(warps[sectors[i - 1]].count(sectors[i])) << name;
      EXPECT_FALSE(avoided.count(sectors[i])) << name;
    }
    const int length = leg["length"];
    // A new search from the leg's own start gives the length to match, so a valid course that
    // takes a detour fails here.
    EXPECT_EQ(length, testing::PlainDistances(warps, leg["from"], avoided)[leg["to"]]) << name;
    total += length;
  }
  // The trip's length must be the sum of its legs, the return to FROM included when there is one.
  EXPECT_EQ(answer["length"], total) << name;
}

// Every combination of universe, start, avoided sectors, number of stops and return is answered by
// the command and by brute force, and the two must agree. With at most 7 stops there are at most
// 5040 orders to try.
TEST(ExploreCommandTest, VisitsTheNearestStopsInTheBestOrderAlongShortestCourses) {
  int answered = 0;
  for (const unsigned seed : {5u, 17u, 40u}) {
    const std::string text = testing::GeneratedDatabase(seed);
    const DatabaseFile database(text);
    const auto universe = testing::UniverseFromDatabase(text);
    const auto warps = testing::PlainWarps(*universe);
    for (const int from : {1, 400}) {
      for (const std::string avoid : {"", "3,410,700"}) {
        std::set<int> avoided;
        std::vector<SectorNumber> listed;
        std::string reason;
        ParseSectorList(avoid, MaxSector, listed, reason);
        for (const int sector : listed) {
          // Mirrors the command's rule that FROM is never avoided; the plain searches would
          // otherwise disagree with it.
          if (sector != from) avoided.insert(sector);
        }
        const std::vector<int> distance = testing::PlainDistances(warps, from, avoided);
        for (const int count : {1, 4, 7}) {
          for (const bool back : {false, true}) {
            const std::string name = "seed " + std::to_string(seed) + " from " +
                                     std::to_string(from) + " avoid " + avoid + " stops " +
                                     std::to_string(count) + (back ? " back" : "");
            std::vector<std::string> arguments = {
                "explore", database.name(),       std::to_string(from),
                "--stops", std::to_string(count), "--json"};
            if (!avoid.empty()) arguments.insert(arguments.end(), {"--avoid", avoid});
            if (back) arguments.emplace_back("--back");
            const ChartResult result = Chart(arguments);
            const std::vector<int> stops =
                PlainStops(*universe, warps, distance, from, avoided, count);
            // The best order, by trying every one.
            std::vector<std::vector<int>> legs(stops.size() + 1);
            // The start is entry 0 and the stops follow. legs[i] holds the distances from all[i],
            // indexed by sector number.
            std::vector<int> all = {from};
            all.insert(all.end(), stops.begin(), stops.end());
            for (std::size_t i = 0; i < all.size(); ++i) {
              legs[i] = testing::PlainDistances(warps, all[i], avoided);
            }
            std::vector<int> order(all.size());
            // The permutations are of positions in all, not of sectors. They must start in
            // ascending order, since next_permutation stops after the last one in that order and
            // would miss those before its starting point.
            std::iota(order.begin(), order.end(), 0);
            int best = -1;
            do {
              int length = 0;
              // With n entries the trip has n - 1 legs, or n with the return. For three entries, i
              // runs to 2, or to 3 with --back, where 3 % 3 is 0 and the last leg leads to the
              // start again. A negative length ends the loop early.
              for (std::size_t i = 1; i <= order.size() - (back ? 0 : 1) && length >= 0; ++i) {
                const int leg = legs[order[i - 1]][all[order[i % order.size()]]];
                // A missing leg turns the whole order into -1, so that it cannot pass for a short
                // one.
                length = leg < 0 ? -1 : length + leg;
              }
              if (length >= 0 && (best < 0 || length < best)) best = length;
            } while (std::next_permutation(order.begin() + 1, order.end()));
            // The best length alone does not tell that there is no trip: without stops the only
            // order is the start by itself, with length 0. It stays -1 when no order has a course
            // for every leg.
            if (stops.empty() || best < 0) {
              EXPECT_EQ(result.exitCode, ChartExitNothing) << name << result.err;
              continue;
            }
            ASSERT_EQ(result.exitCode, ChartExitAnswered) << name << result.err;
            ++answered;
            const Json answer = Json::parse(result.out);
            std::vector<int> visited = Ints(answer["stops"]);
            // The list of stops begins with FROM, which is checked and taken off before the
            // comparison with the expected stops.
            ASSERT_EQ(visited.front(), from) << name;
            visited.erase(visited.begin());
            std::vector<int> expected = stops;
            std::sort(visited.begin(), visited.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(visited, expected) << name;
            // Only the length is compared with brute force, because several orders can share the
            // best one.
            EXPECT_EQ(answer["length"], best) << name;
            ExpectShortestLegs(answer, warps, avoided, name);
            // The order and legs are those route --best-order gives.
            std::vector<std::string> route = {"route", database.name()};
            // FROM goes in first, as the answer's list begins with it, so route gets the same
            // start and the same stops.
            for (const int stop : Ints(answer["stops"])) route.push_back(std::to_string(stop));
            route.insert(route.end(), {"--best-order", "--json"});
            if (!avoid.empty()) route.insert(route.end(), {"--avoid", avoid});
            if (back) route.emplace_back("--back");
            const Json routed = Json::parse(Chart(route).out);
            EXPECT_EQ(routed["stops"], answer["stops"]) << name;
            EXPECT_EQ(routed["legs"], answer["legs"]) << name;
          }
        }
      }
    }
  }
  EXPECT_GT(answered, 20);  // the universes give trips to check, not only refusals
}

// For these counts the order is improved step by step and not proved best, so the test does not
// compare it with a minimum. It checks the chosen stops, the legs, and that reversing a stretch
// gains nothing.
TEST(ExploreCommandTest, ManyStopsAreVisitedOnceEachInAGoodOrder) {
  const std::string text = testing::SampleDatabase();
  const DatabaseFile database(text);
  const auto universe = testing::UniverseFromDatabase(text);
  const auto warps = testing::PlainWarps(*universe);
  for (const int count : {13, 30}) {
    const ChartResult result =
        Chart({"explore", database.name(), "1", "--stops", std::to_string(count), "--json"});
    ASSERT_EQ(result.exitCode, ChartExitAnswered) << result.err;
    const Json answer = Json::parse(result.out);
    EXPECT_EQ(answer["order"], "nearest_then_2opt");
    EXPECT_EQ(answer["best_order"], false);
    std::vector<int> visited = Ints(answer["stops"]);
    visited.erase(visited.begin());
    std::vector<int> expected =
        PlainStops(*universe, warps, testing::PlainDistances(warps, 1), 1, {}, count);
    std::sort(visited.begin(), visited.end());
    std::sort(expected.begin(), expected.end());
    // Comparing the sorted lists also catches a stop visited twice or left out, as either would
    // change the list.
    EXPECT_EQ(visited, expected) << count;
    ExpectShortestLegs(answer, warps, {}, std::to_string(count));
    // No reversal of a stretch of the order makes the trip shorter.
    const std::vector<int> stops = Ints(answer["stops"]);
    std::vector<std::vector<int>> legs;
    // The first index is a position in the trip and the second a sector number, which is why the
    // lambda below looks up stops for the second only.
    for (const int stop : stops) legs.push_back(testing::PlainDistances(warps, stop));
    // Gives the length of the trip in the given order of positions, or -1 when some leg has no
    // course.
    auto length = [&](const std::vector<int>& order) {
      int total = 0;
      for (std::size_t i = 1; i < order.size(); ++i) {
        const int leg = legs[order[i - 1]][stops[order[i]]];
        if (leg < 0) return -1;
        total += leg;
      }
      return total;
    };
    std::vector<int> order(stops.size());
    std::iota(order.begin(), order.end(), 0);
    const int total = length(order);
    EXPECT_EQ(answer["length"], total);
    // Position 0 is never moved, since the trip must start at FROM. The last stop may move, as
    // there is no return leg.
    for (std::size_t first = 1; first + 1 < order.size(); ++first) {
      for (std::size_t last = first + 1; last < order.size(); ++last) {
        std::vector<int> turned = order;
        // The end given to reverse is exclusive, hence the + 1: with first 1 and last 3, the order
        // 0 1 2 3 4 becomes 0 3 2 1 4.
        std::reverse(turned.begin() + first, turned.begin() + last + 1);
        // The whole trip is measured again, not just the two ends of the stretch: warps can be
        // one-way, so the legs inside it may change length or vanish when turned round.
        const int turnedLength = length(turned);
        EXPECT_TRUE(turnedLength < 0 || turnedLength >= total) << count;
      }
    }
  }
}

}  // namespace
}  // namespace halcyra
