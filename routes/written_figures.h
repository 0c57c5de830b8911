// Test support: reading back the figures that the route analyses' reports
// write, so that the figures of the computing functions can be checked
// against the text of their dialogues.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace halcyra::testing {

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

}  // namespace halcyra::testing
