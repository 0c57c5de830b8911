#include "maps/map_render.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <sys/types.h>
#include <cstdio>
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

using GraphHandle = std::unique_ptr<Agraph_t, GraphCloser>;

// Reads and lays out dot; on failure returns no graph and sets error.
GraphHandle LayOut(std::string_view dot, std::string& error) {
  // Graphviz keeps its own messages unless told otherwise; a failure is
  // reported through error instead.
  agseterr(AGMAX);
  GVC_t* const context = SharedContext();
  if (!context) {
    error = "Graphviz could not start";
    return nullptr;
  }
  const std::string text(dot);
  GraphHandle graph(agmemread(text.c_str()));
  if (!graph) {
    error = "Graphviz could not read the map";
    return nullptr;
  }
  const char* engine = agget(graph.get(), const_cast<char*>("layout"));
  if (!engine || !*engine) engine = "neato";
  // sfdp draws from rand() and never seeds it, so that a second layout in
  // one run came out unlike the first: seeded as a new program starts, each
  // layout of the same graph is the same, the first one included.
  std::srand(1);
  if (gvLayout(context, graph.get(), engine) != 0) {
    error = std::string("Graphviz could not lay out the map with ") + engine;
    return nullptr;
  }
  return graph;
}

// The stream Graphviz writes into, handing each buffer on to the sink.
struct SinkStream {
  const RenderSink* sink;
  bool taking = true;  // the sink has refused nothing yet
};

ssize_t WriteToSink(void* cookie, const char* data, std::size_t size) {
  auto& stream = *static_cast<SinkStream*>(cookie);
  if (stream.taking) stream.taking = (*stream.sink)(std::string_view(data, size));
  // Graphviz ends the whole program on a short write: every piece is taken,
  // and the sink's refusal is its own to report.
  return static_cast<ssize_t>(size);
}

constexpr std::size_t SinkPieceSize = 1 << 16;

}  // namespace

RenderResult RenderLaidOut(std::string_view dot, const char* format) {
  RenderResult result;
  const GraphHandle graph = LayOut(dot, result.error);
  if (!graph) return result;
  GVC_t* const context = SharedContext();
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

RenderResult RenderSvgTo(std::string_view dot, const RenderSink& sink) {
  RenderResult result;
  const GraphHandle graph = LayOut(dot, result.error);
  if (!graph) return result;
  GVC_t* const context = SharedContext();
  SinkStream stream{&sink};
  const cookie_io_functions_t functions{nullptr, WriteToSink, nullptr, nullptr};
  FILE* const file = fopencookie(&stream, "w", functions);
  if (!file) {
    result.error = "Graphviz could not write the map as SVG";
    gvFreeLayout(context, graph.get());
    return result;
  }
  std::setvbuf(file, nullptr, _IOFBF, SinkPieceSize);
  const int rendered = gvRender(context, graph.get(), "svg", file);
  const int closed = std::fclose(file);
  gvFreeLayout(context, graph.get());
  result.ok = rendered == 0 && closed == 0;
  if (!result.ok) result.error = "Graphviz could not write the map as SVG";
  return result;
}

}  // namespace halcyra
