/*
 * Checks the tunnel report from three sides: single tunnel lines, whole question-and-answer
 * sessions with scripted input, and the records of TraceTunnel and CountTunnelLengths against what
 * a session prints. The small universes are written as text in which a sector gives its number,
 * its warp count, its warps and a closing -1 0. Expected output is compared character by
 * character, so the spaces and line ends in the strings are part of what is tested.
 */
#include "routes/dead_ends.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "routes/written_figures_fixture.h"
#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

using testing::ReadTunnelReport;
using testing::TunnelLine;
using testing::WrittenTunnels;

using testing::UniverseFromDatabase;
using testing::UniverseFromSectors;

using Session = testing::ScriptedConsole;

// The sector numbers a tunnel line names after " : ".
int SectorsNamed(const std::string& line) {
  // Skips the dead end named in front of " : ", which would otherwise be counted twice: in "Tunnel
  // starting at 5 : 5 ok " just the 5 after the colon counts.
  std::istringstream words(line.substr(line.find(" : ") + 3));
  int count = 0;
  for (std::string word; words >> word;) {
    if (word[0] >= '0' && word[0] <= '9') ++count;
  }
  return count;
}

TEST(WriteTunnel, NamesEachSectorInWalkOrderWithItsMarker) {
  struct Case {
    const char* name;
    const char* sectors;
    SectorNumber deadEnd;
    const char* line;
  };
  // The walks can be followed by hand. In the ring case 1 leads to 2, then 3, 4 and back to 2, now
  // arrived at from 4 instead of 1, so 2 is listed again; the next step would be 3 from 2, which
  // has already happened, and the walk stops. Sector 2 is ok because two warps enter it, from 1
  // and 4, and two leave; 3 is a back door with one in and two out.
  const Case cases[] = {
      {"the walk takes the warp that does not lead back; 23 has a third warp in",
       "17 1 23 -1 0\r\n23 2 17 9 -1 0\r\n9 2 23 40 -1 0\r\n40 4 9 41 42 43 -1 0\r\n"
       "41 3 23 42 43 -1 0\r\n",
       17, "Tunnel starting at 17 : 17 ok 23 back door 9 ok \n"},
      {"into an unexplored sector, nothing leads in", "5 1 6 -1 0\r\n", 5,
       "Tunnel starting at 5 : 5 back door \n"},
      {"into a junction that leads back", "5 1 6 -1 0\r\n6 3 5 7 8 -1 0\r\n", 5,
       "Tunnel starting at 5 : 5 ok \n"},
      {"into another dead end", "5 1 6 -1 0\r\n6 1 5 -1 0\r\n", 5,
       "Tunnel starting at 5 : 5 ok \n"},
      {"two warps into a dead end", "5 1 6 -1 0\r\n6 3 5 7 8 -1 0\r\n7 3 5 6 8 -1 0\r\n", 5,
       "Tunnel starting at 5 : 5 back door \n"},
      {"a sector that lists its destination twice counts twice and turns back",
       "5 1 6 -1 0\r\n6 2 5 5 -1 0\r\n", 5, "Tunnel starting at 5 : 5 back door 6 back door \n"},
      {"both warps back: sectors passed again are listed again, the dead end not",
       "1 1 2 -1 0\r\n2 2 1 3 -1 0\r\n3 2 2 2 -1 0\r\n", 1,
       "Tunnel starting at 1 : 1 ok 2 back door 3 back door 2 back door \n"},
      {"a ring of two-warp sectors ends before arriving the same way again",
       "1 1 2 -1 0\r\n2 2 3 10 -1 0\r\n3 2 4 10 -1 0\r\n4 2 2 10 -1 0\r\n", 1,
       "Tunnel starting at 1 : 1 back door 2 ok 3 back door 4 back door 2 ok \n"},
      {"a sector warping to itself is passed twice", "1 1 2 -1 0\r\n2 2 2 3 -1 0\r\n", 1,
       "Tunnel starting at 1 : 1 back door 2 ok 2 ok \n"},
      {"a sector whose two warps lead to itself", "1 1 2 -1 0\r\n2 2 2 2 -1 0\r\n", 1,
       "Tunnel starting at 1 : 1 back door 2 back door 2 back door \n"},
      {"a dead end warping to itself", "5 1 5 -1 0\r\n", 5, "Tunnel starting at 5 : 5 ok \n"},
      {"a refused warp leads to sector 0, whose warps no count looks at",
       "5 1 1001 -1 0\r\n0 2 5 5 -1 0\r\n", 5, "Tunnel starting at 5 : 5 back door 0 back door \n"},
  };
  for (const Case& c : cases) {
    auto universe = UniverseFromSectors(c.sectors);
    const std::string line = TunnelLine(*universe, c.deadEnd);
    EXPECT_EQ(line, c.line) << c.name;
    // Ties the printed line to TunnelLength, which chooses the tunnels to list; a sector passed
    // twice has to count twice in both.
    EXPECT_EQ(SectorsNamed(line), TunnelLength(*universe, c.deadEnd)) << c.name;
  }
}

TEST(WriteTunnel, NamesAsManySectorsAsTheLengthOnTheSampleUniverse) {
  auto universe = testing::SampleUniverse();
  int deadEnds = 0;
  for (int s = 1; s <= MaxSector; ++s) {
    if (universe->sectors[s].warpCount != 1) continue;
    ++deadEnds;
    const SectorNumber deadEnd = static_cast<SectorNumber>(s);
    EXPECT_EQ(SectorsNamed(TunnelLine(*universe, deadEnd)), TunnelLength(*universe, deadEnd)) << s;
  }
  // Without a dead end in the sample the loop would have compared nothing and still passed.
  EXPECT_GT(deadEnds, 0);
}

// Dead ends 1 and 5 (length 1), 10 (length 3) and 20, whose tunnel of eight
// two-warp sectors gives length 9.
constexpr const char* FourTunnels =
    "1 1 2 -1 0\r\n2 3 1 3 4 -1 0\r\n5 1 2 -1 0\r\n"
    "10 1 11 -1 0\r\n11 2 10 12 -1 0\r\n12 2 11 2 -1 0\r\n"
    "20 1 21 -1 0\r\n21 2 20 22 -1 0\r\n22 2 21 23 -1 0\r\n23 2 22 24 -1 0\r\n"
    "24 2 23 25 -1 0\r\n25 2 24 26 -1 0\r\n26 2 25 27 -1 0\r\n27 2 26 28 -1 0\r\n"
    "28 2 27 2 -1 0\r\n";

constexpr const char* Question =
    "Which lengths do you want to check for 1-way entrances? (0 to exit) ";

TEST(DeadEndAnalysis, ReportsTheDistributionThenListsEachLengthAsked) {
  auto universe = UniverseFromSectors(FourTunnels);
  // 1, then 9 (above the distribution's lengths), 8 (no tunnel), a negative
  // and a huge length, then 3 after blank lines with words behind it, then 0.
  Session session("1\n9\n8\n-3\n123456789012345678901234567890\n\n   \n  3 and more\n0\n7\n");
  DeadEndAnalysis(session.console, *universe);
  const std::string tunnelOf20 =
      "Tunnel starting at 20 : 20 ok 21 ok 22 ok 23 ok 24 ok 25 ok 26 ok 27 ok 28 back door \n";
  // Seven answers are read, so the question appears seven times. Counter 8 shows 1 because length
  // 9 is counted there, yet answering 8 lists nothing, since the list wants the exact length.
  // Sector 28 is a back door because 27 alone leads into it while two warps leave; sector 5,
  // because nothing leads into it.
  EXPECT_EQ(session.out.str(),
            std::string(
                "Distributions of tunnel lengths:\n"
                " 1:   2.   2:   0.   3:   1.   4:   0.   5:   0.   6:   0.   7:   0.   8:   1.  \n"
                "\n"
                "Maximum length of any tunnel is 9\n"
                "\n\n") +
                Question + "Tunnel starting at 1 : 1 ok \nTunnel starting at 5 : 5 back door \n" +
                Question + tunnelOf20 + Question + Question + Question + Question +
                "Tunnel starting at 10 : 10 ok 11 ok 12 back door \n" + Question);
  std::string rest;
  std::getline(session.in, rest);
  EXPECT_EQ(rest, "7");  // nothing read after the 0
}

TEST(DeadEndAnalysis, EndOfInputEndsTheQuestions) {
  auto universe = UniverseFromSectors(FourTunnels);
  // No tunnel has length 2, so the first answer lists nothing and the two questions stand side by
  // side at the end of the output. The second finds no input left, and that has to read as 0 or
  // the loop would not return.
  Session session("2\n");
  DeadEndAnalysis(session.console, *universe);
  const std::string out = session.out.str();
  EXPECT_EQ(out.substr(out.size() - 2 * std::string(Question).size()),
            std::string(Question) + Question);
}

TEST(DeadEndAnalysis, ACounterOfAThousandWidensItsField) {
  // Every sector is a dead end leading to the next one.
  std::string sectors;
  for (int s = 1; s <= MaxSector; ++s) {
    // The modulo closes the circle: sector MaxSector leads to sector 1. Each walk stops at once,
    // because the next sector is a dead end too, so every tunnel has length 1.
    sectors += std::to_string(s) + " 1 " + std::to_string(s % MaxSector + 1) + " -1 0\r\n";
  }
  auto universe = UniverseFromSectors(sectors);
  Session session("0\n");
  DeadEndAnalysis(session.console, *universe);
  EXPECT_EQ(
      session.out.str(),
      std::string(
          "Distributions of tunnel lengths:\n"
          " 1: 1000.   2:   0.   3:   0.   4:   0.   5:   0.   6:   0.   7:   0.   8:   0.  \n"
          "\nMaximum length of any tunnel is 1\n\n\n") +
          Question);
}

// The tunnel line built from the record: the dead end, then each sector
// with its mark.
std::string LineOf(const Tunnel& tunnel) {
  // Spelled out here without WriteTunnel, so that the record is checked against the printed text
  // and not against itself. It has no line end because the lines it is compared with have none.
  std::string line = "Tunnel starting at " + std::to_string(tunnel.deadEnd) + " : ";
  for (int k = 0; k < tunnel.length; ++k) {
    line += std::to_string(tunnel.sectors[k].sector);
    line += tunnel.sectors[k].backDoor ? " back door " : " ok ";
  }
  return line;
}

TEST(TraceTunnel, GivesTheTunnelsAndTheDistributionTheDialogueWrites) {
  std::size_t tunnels = 0;
  for (const auto& [name, universe] : testing::FigureUniverses()) {
    SCOPED_TRACE(name);
    // The first run gives the longest length; the second asks for every
    // length up to it, so every tunnel is listed once.
    Session first("0\n");
    DeadEndAnalysis(first.console, *universe);
    const int longest = ReadTunnelReport(first.Output()).longest;
    std::string answers;
    // With longest at 3 the script becomes 1, 2, 3 and 0, each on its own line; with no dead end
    // it is just the 0.
    for (int length = 1; length <= longest; ++length) answers += std::to_string(length) + "\n";
    Session every(answers + "0\n");
    DeadEndAnalysis(every.console, *universe);
    const WrittenTunnels written = ReadTunnelReport(every.Output());

    const TunnelDistribution distribution = CountTunnelLengths(*universe);
    EXPECT_EQ(distribution.longest, written.longest);
    for (int length = 1; length <= TunnelLengthBuckets; ++length) {
      EXPECT_EQ(distribution.counters[length], written.counters[length]) << "length " << length;
    }
    // The dialogue lists by length, then by dead end.
    auto tunnel = std::make_unique<Tunnel>();
    std::vector<std::string> traced;
    for (int length = 1; length <= longest; ++length) {
      for (int s = 1; s <= MaxSector; ++s) {
        if (!IsDeadEnd(*universe, s)) continue;
        // Every dead end is traced again for each length and kept on a match, which puts the lines
        // in the order of the dialogue without sorting.
        TraceTunnel(*universe, static_cast<SectorNumber>(s), *tunnel);
        if (tunnel->length == length) traced.push_back(LineOf(*tunnel));
      }
    }
    EXPECT_EQ(traced, written.lines);
    tunnels += traced.size();
  }
  EXPECT_GT(tunnels, 0u);  // the sample and the realistic universe have dead ends
}

}  // namespace
}  // namespace halcyra
