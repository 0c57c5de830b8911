// Test fixtures of halcyra-chart: databases on disk, runs of the whole
// program in-process, generated universes, and a plain search to check the
// program's own against. Universes from text and files' bytes come from
// universe/universe_fixture.h and console/console_fixture.h.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_program.h"
#include "files/scratch_folder_fixture.h"
#include "universe/universe.h"
#include "universe/universe_fixture.h"

namespace halcyra::testing {

// Sector lines of sector 1 leading to a first layer of six sectors, each
// sector of a layer leading to all six of the next, for layers layers: a
// sector of layer k (sectors 2 + 6(k-1) to 7 + 6(k-1)) is the end of 6^(k-1)
// shortest courses from 1.
inline std::string LayeredSectorLines(int layers) {
  std::string lines = "1 6 2 3 4 5 6 7 -1 0\n";
  for (int layer = 1; layer < layers; ++layer) {
    for (int i = 0; i < 6; ++i) {
      lines += std::to_string(2 + (layer - 1) * 6 + i) + " 6";
      for (int k = 0; k < 6; ++k) lines += ' ' + std::to_string(2 + layer * 6 + k);
      lines += " -1 0\n";
    }
  }
  return lines;
}

// The documents the program writes, read back.
using Json = nlohmann::ordered_json;

inline std::string SamplePath() {
  return std::string(HALCYRA_SOURCE_DIR) + "/examples/sample.txt";
}

// A database file in a temporary folder of its own, removed when the test
// ends.
class DatabaseFile {
 public:
  explicit DatabaseFile(std::string_view text) : name_((folder_.Path() / "database.txt").string()) {
    WriteFileBytes(name_, std::string(text));
  }
  const std::string& name() const { return name_; }

 private:
  TemporaryFolder folder_;
  std::string name_;
};

struct ChartResult {
  int exitCode;
  std::string out;
  std::string err;
};

inline ChartResult Chart(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunChart(arguments, out, err);
  return {exitCode, out.str(), err.str()};
}

// Database text of a generated universe over sectors 1..sectors: random
// warps, many of them one way, some listed twice or refused (0); some
// sectors unexplored; ports of every class with 4, 7 or 10 figures, some
// negative; marks with other bits; notes with 8-bit characters; the Star
// Dock known or not. The same seed gives the same text.
inline std::string GeneratedDatabase(unsigned seed, int sectors = MaxSector) {
  std::mt19937 random(seed);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string ports;
  int portCount = 0;
  std::string sectorLines;
  for (int s = 1; s <= sectors; ++s) {
    const bool explored = below(100) >= 8;
    const int warpCount = explored ? 1 + below(MaxWarps) : 0;
    std::string line = std::to_string(s) + ' ' + std::to_string(warpCount);
    for (int j = 0; j < warpCount; ++j) {
      const int kind = below(100);
      // Mostly nearby sectors, so courses are long; now and then anywhere,
      // a refused destination, or the previous one again.
      int to = kind < 3    ? 0
               : kind < 13 ? 1 + below(sectors)
                           : 1 + (s + below(21) + sectors - 10) % sectors;
      line += ' ' + std::to_string(to);
    }
    const int portClass = below(100) < 40 ? below(9) : -1;
    const int flags = below(100) < 20 ? below(1 << 15) : 0;
    line += ' ' + std::to_string(portClass) + ' ' + std::to_string(flags) + "\r\n";
    sectorLines += line;
    if ((portClass != -1 || below(100) < 3) && portCount < MaxPorts && below(100) < 90) {
      ++portCount;
      ports += std::to_string(s);
      for (int g = 0; g < 3; ++g)
        ports += ' ' + std::to_string(below(5000) - (below(50) == 0 ? 6000 : 0));
      const int figures = below(3);
      if (figures >= 1)
        for (int g = 0; g < 3; ++g) ports += ' ' + std::to_string(below(101));
      if (figures == 2)
        for (int g = 0; g < 3; ++g) ports += ' ' + std::to_string(below(4000));
      ports += "\r\n";
    }
  }
  // A few sectors listed again, their first warp refused: the slot keeps
  // what the first line put there. Sometimes a line for sector 0.
  for (int again = below(4); again > 0; --again) {
    sectorLines += std::to_string(1 + below(sectors)) + " 2 0 " +
                   std::to_string(1 + below(sectors)) + ' ' + std::to_string(below(10) - 1) +
                   " 0\r\n";
  }
  if (below(2) == 0) sectorLines += "0 1 " + std::to_string(1 + below(sectors)) + " 3 8\r\n";
  std::string notes;
  const int noteCount = below(MaxNotes + 1);
  for (int n = 0; n < noteCount; ++n) {
    char sector[16];
    std::snprintf(sector, sizeof sector, "%5d ", 1 + below(sectors));
    std::string text;
    const int length = below(NoteTextLength + 1);
    for (int i = 0; i < length; ++i) {
      const char c = static_cast<char>(32 + below(224));
      text += c == 127 ? 'x' : c;
    }
    notes += sector + text + "\r\n";
  }
  const int dock = below(4) == 0 ? 0 : 1 + below(sectors);
  return "::Corvantis Data file::\r\nSpace Dock: " + std::to_string(dock) + "\r\n" +
         std::to_string(noteCount) + "\r\n" + notes + std::to_string(portCount) + "\r\n" + ports +
         "Sector data starts here...\r\n" + sectorLines;
}

// The known warps of every sector as a plain adjacency list, each
// destination once; unexplored sectors have none.
inline std::vector<std::set<int>> PlainWarps(const Universe& universe) {
  std::vector<std::set<int>> warps(MaxSector + 1);
  for (int s = 1; s <= MaxSector; ++s) {
    const SectorRecord& record = universe.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      if (record.warps[j] >= 1) warps[s].insert(record.warps[j]);
    }
  }
  return warps;
}

// Breadth-first distances from origin along warps, never entering avoided
// sectors; -1 where there is none.
inline std::vector<int> PlainDistances(const std::vector<std::set<int>>& warps, int origin,
                                       const std::set<int>& avoided = {}) {
  std::vector<int> distance(warps.size(), -1);
  std::queue<int> queue;
  distance[origin] = 0;
  queue.push(origin);
  while (!queue.empty()) {
    const int from = queue.front();
    queue.pop();
    for (const int to : warps[from]) {
      if (distance[to] != -1 || avoided.count(to)) continue;
      distance[to] = distance[from] + 1;
      queue.push(to);
    }
  }
  return distance;
}

}  // namespace halcyra::testing
