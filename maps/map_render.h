// Laying out a map's DOT text with Graphviz's C library and writing it as
// SVG, all in memory.
#pragma once

#include <string>
#include <string_view>

namespace halcyra {

struct RenderResult {
  bool ok = false;
  std::string bytes;  // the SVG document when ok
  std::string error;  // one line when not ok
};

// Parses dot (a graph whose "layout" attribute names its engine), lays it
// out with that engine and returns the SVG, the same for the same dot each
// time; a graph Graphviz cannot read, lay out or render gives an error
// instead. One layout at a time: Graphviz is not safe across threads.
RenderResult RenderSvg(std::string_view dot);

// Lays dot out as RenderSvg does and returns it in the Graphviz output
// format named (such as "plain", the positions as text) instead of SVG.
RenderResult RenderLaidOut(std::string_view dot, const char* format);

}  // namespace halcyra
