// Laying out a map's DOT text with Graphviz's C library and writing it as
// SVG: whole in memory, or handed on piece by piece as Graphviz writes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace halcyra {

struct RenderResult {
  bool ok = false;
  std::string bytes;  // the SVG document when ok (empty when it went to a sink)
  std::string error;  // one line when not ok
};

// Takes the next piece of a document being written, in order; returns false
// once it can take no more, and is then given nothing further.
using RenderSink = std::function<bool(std::string_view piece)>;

// Parses dot (a graph whose "layout" attribute names its engine), lays it
// out with that engine and returns the SVG, the same for the same dot each
// time; a graph Graphviz cannot read, lay out or render gives an error
// instead. One layout at a time: Graphviz is not safe across threads.
RenderResult RenderSvg(std::string_view dot);

// Lays dot out as RenderSvg does and hands the SVG to sink as Graphviz
// writes it, in pieces of some tens of kilobytes, never holding it whole;
// the result's bytes stay empty. A sink that refuses a piece is no error of
// the rendering (it knows why it refused): the rest is passed over.
RenderResult RenderSvgTo(std::string_view dot, const RenderSink& sink);

// Lays dot out as RenderSvg does and returns it in the Graphviz output
// format named (such as "plain", the positions as text) instead of SVG.
RenderResult RenderLaidOut(std::string_view dot, const char* format);

}  // namespace halcyra
