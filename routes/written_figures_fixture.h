// Test support: the figures that the dialogues of the route analyses
// write, read back from their text, so that the figures of the computing
// functions and of halcyra-chart can be checked against them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "routes/bottlenecks.h"
#include "routes/dead_ends.h"
#include "routes/stellar_dispersion.h"

namespace halcyra::testing {

// The line menu item D writes for the tunnel that starts at deadEnd (a
// sector with exactly one warp).
inline std::string TunnelLine(const Universe& universe, SectorNumber deadEnd) {
  Tunnel tunnel;
  TraceTunnel(universe, deadEnd, tunnel);
  std::istringstream in;
  std::ostringstream out;
  Console console{in, out};
  WriteTunnel(console, tunnel);
  return out.str();
}

// Reads a length distribution line (" 1:   2.   2:   0. ...") into
// counters[1..buckets].
inline void ReadDistributionLine(const std::string& line, int* counters, int buckets) {
  std::istringstream words(line);
  for (int length = 1; length <= buckets; ++length) {
    std::string label;
    std::string counter;
    words >> label >> counter;
    ASSERT_EQ(label, std::to_string(length) + ":") << line;
    counters[length] = std::stoi(counter);
  }
}

// What the dialogue of menu item S wrote, read back from its text.
struct WrittenDispersion {
  int buckets[DispersionBuckets] = {};
  int far = 0;
  int unreachable = -1;
  std::string average;  // the digits as written
  int queueFullLines = 0;
};

inline WrittenDispersion ReadDispersionReport(const std::string& report) {
  WrittenDispersion written;
  std::istringstream lines(report);
  std::string line;
  std::getline(lines, line);  // the prompt and the search's progress
  int histogramLines = 0;
  while (std::getline(lines, line)) {
    if (line == "queue full!") {
      ++written.queueFullLines;
    } else if (histogramLines < 3) {
      std::istringstream fields(line);
      for (int k = 0; k < 10; ++k) fields >> written.buckets[histogramLines * 10 + k];
      ++histogramLines;
    } else if (line.ends_with(" sectors 30 or more warps away.")) {
      written.far = std::stoi(line.substr(std::string("There are ").size()));
    } else if (line.ends_with(" unreachable sectors.")) {
      written.unreachable = std::stoi(line.substr(std::string("There are ").size()));
    } else if (line.starts_with("Average distance to (known) sectors: ")) {
      written.average = line.substr(line.find(": ") + 2);
    }
  }
  return written;
}

// The tunnel lines of the dialogue, and the figures above them, read back.
struct WrittenTunnels {
  int counters[TunnelLengthBuckets + 1] = {};
  int longest = -1;
  std::vector<std::string> lines;  // "Tunnel starting at ..." without the line end
};

inline WrittenTunnels ReadTunnelReport(const std::string& report) {
  WrittenTunnels written;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "Distributions of tunnel lengths:") {
      std::getline(lines, line);
      ReadDistributionLine(line, written.counters, TunnelLengthBuckets);
    } else if (line.starts_with("Maximum length of any tunnel is ")) {
      written.longest = std::stoi(line.substr(line.rfind(' ') + 1));
    }
    // The question stands in front of the first tunnel it lists.
    const std::size_t tunnel = line.find("Tunnel starting at ");
    if (tunnel != std::string::npos) written.lines.push_back(line.substr(tunnel));
  }
  return written;
}

// The bottle lines of the dialogue, and the figures below them, read back.
struct WrittenBottles {
  std::vector<std::string> lines;  // "D TO E is L spaces in length"
  int counters[BottleLengthBuckets + 1] = {};
  int longest = -1;
};

inline WrittenBottles ReadBottleReport(const std::string& report) {
  WrittenBottles written;
  std::istringstream lines(report.substr(report.find("? ") + 2));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.ends_with(" spaces in length")) {
      written.lines.push_back(line);
    } else if (line == "Distributions of Bottle lengths:") {
      std::getline(lines, line);
      ReadDistributionLine(line, written.counters, BottleLengthBuckets);
    } else if (line.starts_with("Maximum length of any Bottle is ")) {
      written.longest = std::stoi(line.substr(line.rfind(' ') + 1));
    }
  }
  return written;
}

// One round of the dialogue of menu item C, read back from its text.
struct WrittenFlood {
  std::vector<std::pair<int, int>> cells;  // (sector, controlled sector it leads into)
  int spaceLane = 0;                       // the sector of the error line
  int total = -1;
  std::vector<int> unexplored;  // the warning's numbers
  int queueFullLines = 0;
};

inline WrittenFlood ReadFloodReport(const std::string& report) {
  WrittenFlood written;
  const std::string heading = "Controlled sectors:\n";
  const std::size_t start = report.find(heading) + heading.size();
  const std::size_t end = report.find("Total of ", start);
  std::string_view listing(report.data() + start, end - start);
  constexpr std::string_view QueueFull = "queue full!\n";
  constexpr std::string_view Stop = "     Stop? ";
  constexpr std::string_view Error = "\nerror: sector ";
  while (!listing.empty() && listing != "\n") {
    if (listing.starts_with(QueueFull)) {
      ++written.queueFullLines;
      listing.remove_prefix(QueueFull.size());
    } else if (listing.starts_with(Stop)) {
      listing.remove_prefix(Stop.size());
    } else if (listing.starts_with(Error)) {
      written.spaceLane = std::stoi(std::string(listing.substr(Error.size(), 5)));
      listing.remove_prefix(listing.find('\n', 1) + 1);
    } else {
      const std::string cell(listing.substr(0, 16));
      EXPECT_EQ(cell.substr(9, 2), "->") << cell;
      written.cells.emplace_back(std::stoi(cell.substr(0, 9)), std::stoi(cell.substr(11)));
      listing.remove_prefix(16);
    }
  }
  std::istringstream rest(report.substr(end));
  std::string word;
  rest >> word >> word >> written.total;
  std::string line;
  std::getline(rest, line);
  std::getline(rest, line);
  if (line == "Warning: the following sectors are unexplored on the border") {
    std::getline(rest, line);
    std::istringstream numbers(line);
    for (int sector; numbers >> sector;) written.unexplored.push_back(sector);
  }
  return written;
}

}  // namespace halcyra::testing
