/*
 * Lays small DOT graphs out through RenderSvg and RenderLaidOut and checks what comes back: SVG
 * text that carries the node's id, plain output that repeats byte for byte, and errors that leave
 * bytes empty. The graphs are written inline, so no input file is read.
 */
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

// sfdp draws from rand(): a layout after another one in the same run came
// out elsewhere, which the web map's layout kept on disk must not.
TEST(RenderLaidOut, TheSameGraphIsLaidOutTheSameEachTime) {
  std::string ring = "graph { graph [layout=sfdp, overlap=prism]; ";
  for (int i = 0; i < 80; ++i) {
    ring += "n" + std::to_string(i) + " -- n" + std::to_string((i + 1) % 80) + "; n" +
            std::to_string(i) + " -- n" + std::to_string((i * 7) % 80) + "; ";
  }
  ring += "}";
  const RenderResult first = RenderLaidOut(ring, "plain");
  ASSERT_TRUE(first.ok) << first.error;
  // A different sfdp layout in between moves rand() on, so a later layout of the ring that carried
  // on from that state could come out elsewhere.
  ASSERT_TRUE(RenderLaidOut("graph { graph [layout=sfdp]; a -- b -- c -- a }", "plain").ok);
  for (int time = 0; time < 2; ++time) EXPECT_EQ(RenderLaidOut(ring, "plain").bytes, first.bytes);
}

TEST(RenderSvg, AGraphGraphvizCannotReadOrLayOutIsAnError) {
  struct Case {
    const char* dot;
    const char* inError;
  };
  // The first two fail while being read, before an engine is chosen; the third reads well and
  // fails in gvLayout, whose error ends with the engine's name.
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
