#include "maps/map_render.h"

#include <gtest/gtest.h>

#include <string>

namespace halcyra {
namespace {

TEST(RenderSvg, LaysOutWithTheEngineTheGraphNames) {
  for (const char* engine : {"neato", "sfdp"}) {
    const RenderResult svg =
        RenderSvg(std::string("digraph { graph [layout=") + engine + "]; a [id=\"s1\"]; a -> b }");
    ASSERT_TRUE(svg.ok) << engine << ": " << svg.error;
    EXPECT_EQ(svg.error, "");
    EXPECT_NE(svg.bytes.find("<svg"), std::string::npos);
    EXPECT_NE(svg.bytes.find("id=\"s1\""), std::string::npos);
  }
}

TEST(RenderSvg, AGraphGraphvizCannotReadOrLayOutIsAnError) {
  struct Case {
    const char* dot;
    const char* inError;
  };
  const Case cases[] = {
      {"digraph { a -> }", "could not read"},
      {"", "could not read"},
      {"digraph { graph [layout=nowhere]; a -> b }", "with nowhere"},
  };
  for (const Case& c : cases) {
    const RenderResult svg = RenderSvg(c.dot);
    EXPECT_FALSE(svg.ok) << c.dot;
    EXPECT_EQ(svg.bytes, "") << c.dot;
    EXPECT_NE(svg.error.find(c.inError), std::string::npos) << c.dot << ": " << svg.error;
  }
}

}  // namespace
}  // namespace halcyra
