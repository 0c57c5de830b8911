#include "maps/map_render.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>

namespace halcyra {

namespace {

struct ContextCloser {
  void operator()(GVC_t* context) const { gvFreeContext(context); }
};
struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

}  // namespace

RenderResult RenderSvg(std::string_view dot) {
  RenderResult result;
  // Graphviz keeps its own messages unless told otherwise; a failure is
  // reported below through the result instead.
  agseterr(AGMAX);
  const std::unique_ptr<GVC_t, ContextCloser> context(gvContext());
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
  if (gvLayout(context.get(), graph.get(), engine) != 0) {
    result.error = std::string("Graphviz could not lay out the map with ") + engine;
    return result;
  }
  char* data = nullptr;
  unsigned int length = 0;
  const int rendered = gvRenderData(context.get(), graph.get(), "svg", &data, &length);
  if (rendered == 0 && data) {
    result.bytes.assign(data, length);
    result.ok = true;
  } else {
    result.error = "Graphviz could not write the map as SVG";
  }
  if (data) gvFreeRenderData(data);
  gvFreeLayout(context.get(), graph.get());
  return result;
}

}  // namespace halcyra
