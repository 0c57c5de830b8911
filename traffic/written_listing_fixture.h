// Test support: the short listing that menu item T writes on the console,
// read back from its text, so that the ranking and totals of the computing
// functions and of halcyra-chart can be checked against it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halcyra::testing {

// The short listing of menu item T on the console, read back.
struct WrittenListing {
  std::vector<std::pair<int, long long>> entries;  // (sector, total), in listed order
  int queueFullLines = 0;
};

// An entry is the sector in 4 columns, a blank and the total right-aligned
// in 5 columns or, when it has more digits, in as many as it needs. A
// following sector 1000 has no blank in front of it: the digits of a total
// in 5 columns are the field's digits, and a total with more has no more
// than 8 (totals stay below 100 million), so a longer run ends in 1000.
inline WrittenListing ReadShortListing(const std::string& output) {
  WrittenListing written;
  constexpr std::string_view Heading =
      " sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob\n";
  const std::size_t heading = output.find(Heading);
  for (std::size_t at = output.find("queue full!\n"); at < heading;
       at = output.find("queue full!\n", at + 1)) {
    ++written.queueFullLines;
  }
  std::string listing = output.substr(heading + Heading.size());
  for (std::size_t more; (more = listing.find("\nmore?")) != std::string::npos;) {
    listing.erase(more, 6);
  }
  const auto digitsAt = [&listing](std::size_t at) {
    std::size_t digits = 0;
    while (at + digits < listing.size() && listing[at + digits] >= '0' &&
           listing[at + digits] <= '9') {
      ++digits;
    }
    return digits;
  };
  std::size_t at = 0;
  bool sector1000Next = false;  // taken from the end of the run of a total
  while (at + 1 < listing.size()) {
    int sector = 1000;
    if (!sector1000Next) {
      sector = std::stoi(listing.substr(at, 4));
      at += 4;
    }
    EXPECT_EQ(listing[at], ' ') << "entry of sector " << sector;
    ++at;
    std::size_t blanks = 0;
    while (listing[at + blanks] == ' ') ++blanks;
    at += blanks;
    std::size_t digits = digitsAt(at);
    const std::size_t fieldDigits = blanks > 0 ? 5 - blanks : digits > 8 ? digits - 4 : digits;
    sector1000Next = digits > fieldDigits;
    if (sector1000Next) {
      EXPECT_EQ(listing.substr(at + fieldDigits, 4), "1000");
    }
    written.entries.emplace_back(sector, std::stoll(listing.substr(at, fieldDigits)));
    at += fieldDigits + (sector1000Next ? 4 : 0);
  }
  EXPECT_EQ(listing.substr(at), "\n");
  return written;
}

}  // namespace halcyra::testing
