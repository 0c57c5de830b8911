#include "maps/map_render.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <cstdlib>
#include <memory>

namespace halcyra {

namespace {

// One Graphviz context for the whole run, never freed. Graphviz's text
// measuring keeps a pointer to the last font it measured, which freeing a
// context leaves dangling: the next context's first label would read freed
// memory.
GVC_t* SharedContext() {
  static GVC_t* const context = gvContext();
  return context;
}

struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

}  // namespace

RenderResult RenderLaidOut(std::string_view dot, const char* format) {
  RenderResult result;
  // Graphviz keeps its own messages unless told otherwise; a failure is
  // reported below through the result instead.
  agseterr(AGMAX);
  GVC_t* const context = SharedContext();
  if (!context) {
    result.error = "Graphviz could not start";
    return result;
  }
  const std::string text(dot);
  const std::unique_ptr<Agraph_t, GraphCloser> graph(agmemread(text.c_str()));
  if (!graph) {
    result.error = "Graphviz could not read the map";
    return result;
  }
  const char* engine = agget(graph.get(), const_cast<char*>("layout"));
  if (!engine || !*engine) engine = "neato";
  // sfdp draws from rand() and never seeds it, so that a second layout in
  // one run came out unlike the first: seeded as a new program starts, each
  // layout of the same graph is the same, the first one included.
  std::srand(1);
  if (gvLayout(context, graph.get(), engine) != 0) {
    result.error = std::string("Graphviz could not lay out the map with ") + engine;
    return result;
  }
  char* data = nullptr;
  unsigned int length = 0;
  const int rendered = gvRenderData(context, graph.get(), format, &data, &length);
  if (rendered == 0 && data) {
    result.bytes.assign(data, length);
    result.ok = true;
  } else {
    result.error = std::string("Graphviz could not write the map as ") + format;
  }
  if (data) gvFreeRenderData(data);
  gvFreeLayout(context, graph.get());
  return result;
}

RenderResult RenderSvg(std::string_view dot) {
  RenderResult result = RenderLaidOut(dot, "svg");
  if (!result.ok && result.error == "Graphviz could not write the map as svg") {
    result.error = "Graphviz could not write the map as SVG";
  }
  return result;
}

}  // namespace halcyra
