/*
 * Runs tables of option values through the two parsers and the range check of map_options.h. A
 * refusal is judged by the returned bool, by a word or phrase the error must contain, and by the
 * value passed in, which must stand as it did before the call. Accepted values are compared field
 * by field.
 */
#include "maps/map_options.h"

#include <gtest/gtest.h>

#include <string>

namespace halcyra {
namespace {

TEST(ParseMapMarks, AcceptsEachListOfKnownNames) {
  struct Case {
    const char* text;
    bool deadEnds, bottlenecks, traffic, bubbles;
  };
  const Case cases[] = {
      {"deadends", true, false, false, false},
      {"bottlenecks", false, true, false, false},
      {"traffic", false, false, true, false},
      {"bubbles", false, false, false, true},
      {"traffic,deadends", true, false, true, false},
      {"deadends,bottlenecks,traffic,bubbles", true, true, true, true},
      {"traffic,traffic", false, false, true, false},
  };
  for (const Case& c : cases) {
    // Fresh marks for each case: the parser adds to what it is given, so marks from one case would
    // show up in the next.
    MapMarks marks;
    std::string error;
    ASSERT_TRUE(ParseMapMarks(c.text, marks, error)) << c.text << ": " << error;
    EXPECT_EQ(marks.deadEnds, c.deadEnds) << c.text;
    EXPECT_EQ(marks.bottlenecks, c.bottlenecks) << c.text;
    EXPECT_EQ(marks.traffic, c.traffic) << c.text;
    EXPECT_EQ(marks.bubbles, c.bubbles) << c.text;
  }
}

TEST(ParseMapMarks, RefusesABadListWholeAndNamesTheFault) {
  struct Case {
    const char* text;
    const char* inError;
  };
  // Names are matched exactly, so a capital, a hyphen or a trailing space makes an unknown name,
  // which the error quotes back. An empty piece before, between or after commas is an empty name,
  // and so is the empty text.
  const Case cases[] = {
      {"", "empty name"},
      {"deadends,", "empty name"},
      {",traffic", "empty name"},
      {"deadends,,traffic", "empty name"},
      {"traffic,dead-ends", "\"dead-ends\""},
      {"Traffic", "\"Traffic\""},
      {"traffic ", "\"traffic \""},
  };
  for (const Case& c : cases) {
    // A good name before the bad one must not slip through.
    MapMarks marks;
    std::string error;
    EXPECT_FALSE(ParseMapMarks(c.text, marks, error)) << c.text;
    EXPECT_NE(error.find(c.inError), std::string::npos) << c.text << ": " << error;
    EXPECT_NE(error.find("deadends, bottlenecks, traffic"), std::string::npos) << error;
    EXPECT_FALSE(marks.deadEnds || marks.bottlenecks || marks.traffic) << c.text;
  }
}

TEST(ParseMapFormat, KnowsSvgAndDotOnly) {
  MapFormat format = MapFormat::Svg;
  std::string error;
  EXPECT_TRUE(ParseMapFormat("dot", format, error));
  EXPECT_EQ(format, MapFormat::Dot);
  EXPECT_TRUE(ParseMapFormat("svg", format, error));
  EXPECT_EQ(format, MapFormat::Svg);
  // format holds Svg from the call above, so a refused text that set it to Dot would show.
  for (const char* bad : {"", "SVG", "png", "svg "}) {
    EXPECT_FALSE(ParseMapFormat(bad, format, error)) << bad;
    EXPECT_NE(error.find("svg or dot"), std::string::npos) << error;
    EXPECT_EQ(format, MapFormat::Svg) << bad;
  }
}

TEST(CheckMapOptions, RefusesCentresOutsideTheUniverseAndNegativeDepths) {
  struct Case {
    std::optional<int> around;
    int depth;
    const char* inError;  // nullptr: accepted
  };
  // Both ends of the range are tried, with sectorCount left at its default: 1 and 1000 pass, 0 and
  // 1001 do not. Depth 1 << 30 passes, while a negative depth is refused even without a centre.
  const Case cases[] = {
      {std::nullopt, 3, nullptr}, {1, 0, nullptr},    {1000, 3, nullptr},
      {500, 1 << 30, nullptr},    {0, 3, "not 0"},    {1001, 3, "not 1001"},
      {-5, 3, "not -5"},          {500, -1, "depth"}, {std::nullopt, -1, "depth"},
  };
  for (const Case& c : cases) {
    MapOptions options;
    options.around = c.around;
    options.depth = c.depth;
    const std::string error = CheckMapOptions(options);
    if (c.inError) {
      EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "") << c.around.value_or(0) << " " << c.depth;
    }
  }
}

}  // namespace
}  // namespace halcyra
