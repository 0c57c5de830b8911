// Test helpers for maps: the outside tools that look
// at a picture as a person would (xmllint, rsvg-convert), the PNG they make,
// and the graph that Graphviz's own parser reads from DOT text.
#pragma once

#include <graphviz/cgraph.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "files/scratch_folder_fixture.h"
#include "universe/database_file.h"
#include "universe/universe_fixture.h"

namespace halcyra::testing {

// A file in a fresh temporary folder, removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& name, const std::string& content = "")
      : path_(Sibling(name)) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  const std::string& path() const { return path_; }
  std::string Sibling(const std::string& name) const { return (folder_.Path() / name).string(); }

 private:
  TemporaryFolder folder_;
  std::string path_;
};

struct CommandResult {
  int exitCode;
  std::string output;  // standard output and standard error
};

// Runs command through the shell; a missing tool is a failed command.
inline CommandResult RunCommand(const std::string& command) {
  CommandResult result{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Returns what the XPath expression counts in the SVG file, read by xmllint
// (an XML parser), or -1 when the file does not parse.
inline int CountInSvg(const std::string& svgPath, const std::string& xpath) {
  const CommandResult run = RunCommand("xmllint --xpath \"" + xpath + "\" '" + svgPath + "'");
  if (run.exitCode != 0) {
    ADD_FAILURE() << "xmllint: " << run.output;
    return -1;
  }
  return std::atoi(run.output.c_str());
}

// XPath of the SVG groups of class cls (node, edge) whose id begins with prefix.
inline std::string SvgGroups(const std::string& cls, const std::string& prefix) {
  return "count(//*[local-name()='g'][@class='" + cls + "'][starts-with(@id,'" + prefix + "')])";
}

struct PixelCount {
  int width = 0;
  int height = 0;
  long inked = 0;  // pixels that are neither transparent nor near white
};

// Decodes a PNG file and counts the pixels that something was drawn in.
inline PixelCount InkedPixels(const std::string& pngPath) {
  PixelCount count;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, pngPath.c_str())) return count;
  image.format = PNG_FORMAT_RGBA;
  std::string pixels(PNG_IMAGE_SIZE(image), '\0');
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return count;
  count.width = static_cast<int>(image.width);
  count.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const auto r = static_cast<unsigned char>(pixels[i]);
    const auto g = static_cast<unsigned char>(pixels[i + 1]);
    const auto b = static_cast<unsigned char>(pixels[i + 2]);
    const auto a = static_cast<unsigned char>(pixels[i + 3]);
    if (a > 0 && (r < 200 || g < 200 || b < 200)) ++count.inked;
  }
  return count;
}

// The graph Graphviz's own parser reads from DOT text: node names and the
// edges as (tail, head) pairs of names.
struct ParsedGraph {
  bool parsed = false;
  bool directed = false;
  std::set<std::string> nodes;
  std::set<std::pair<std::string, std::string>> edges;
  std::multiset<std::pair<std::string, std::string>> edgeList;
  std::set<std::pair<std::string, std::string>> twoWayEdges;  // dir=both
  std::string graphLabel;
  std::string layout;  // the engine the graph asks for
};

inline ParsedGraph ParseDot(const std::string& dot) {
  ParsedGraph result;
  Agraph_t* graph = agmemread(dot.c_str());
  if (!graph) return result;
  result.parsed = true;
  result.directed = agisdirected(graph);
  if (const char* label = agget(graph, const_cast<char*>("label"))) result.graphLabel = label;
  if (const char* layout = agget(graph, const_cast<char*>("layout"))) result.layout = layout;
  for (Agnode_t* n = agfstnode(graph); n; n = agnxtnode(graph, n)) {
    result.nodes.insert(agnameof(n));
    for (Agedge_t* e = agfstout(graph, n); e; e = agnxtout(graph, e)) {
      const std::pair<std::string, std::string> ends{agnameof(agtail(e)), agnameof(aghead(e))};
      result.edges.insert(ends);
      result.edgeList.insert(ends);
      const char* dir = agget(e, const_cast<char*>("dir"));  // null when no edge has one
      if (dir && std::string(dir) == "both") result.twoWayEdges.insert(ends);
    }
  }
  agclose(graph);
  return result;
}

// Sector lines of 1 <-> 2 <-> ... <-> n: each sector busier than the next.
inline std::string LineOfSectors(int n) {
  std::string lines;
  for (int s = 1; s <= n; ++s) {
    lines += std::to_string(s) + (s == 1 || s == n ? " 1" : " 2");
    if (s > 1) lines += " " + std::to_string(s - 1);
    if (s < n) lines += " " + std::to_string(s + 1);
    lines += " -1 0\r\n";
  }
  return lines;
}

// Sector lines of two like arms of five sectors from sector 1: 2, 4, .., 10
// and 3, 5, .., 11. 1 is busiest; 2 and 3 tie for second place.
inline std::string TwoArmsOfSectors() {
  std::string lines = "1 2 2 3 -1 0\r\n2 2 1 4 -1 0\r\n3 2 1 5 -1 0\r\n";
  for (int s = 4; s <= 11; ++s) {
    lines += std::to_string(s) + (s < 10 ? " 2 " : " 1 ") + std::to_string(s - 2);
    if (s < 10) lines += " " + std::to_string(s + 2);
    lines += " -1 0\r\n";
  }
  return lines;
}

// The value of attribute name of node, read back by Graphviz's parser, or
// "(no graph)", "(no node)" or "(undeclared)".
inline std::string NodeAttribute(const std::string& dot, const std::string& node,
                                 const char* name) {
  Agraph_t* graph = agmemread(dot.c_str());
  if (!graph) return "(no graph)";
  std::string value = "(no node)";
  if (Agnode_t* n = agnode(graph, const_cast<char*>(node.c_str()), 0)) {
    const char* text = agget(n, const_cast<char*>(name));
    value = text ? text : "(undeclared)";
  }
  agclose(graph);
  return value;
}

}  // namespace halcyra::testing
