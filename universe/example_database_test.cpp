// The example database of the format's manual page, examples/small.txt: the
// page shows the file as it is, the file loads without a single complaint,
// and it holds what the page says of it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "universe/universe_fixture.h"

namespace halcyra {
namespace {

std::string SourceFile(const std::string& path) {
  std::ifstream file(std::string(HALCYRA_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The lines of text, each without its line end (CR LF, CR or LF).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
}

// The lines of the first no-fill block (.nf to .fi) after the section
// heading in a manual page's source, as the reader sees them: with the
// escapes for a minus sign and the zero-width space taken out, and
// trailing blanks dropped.
std::vector<std::string> DisplayedBlock(const std::string& page, const std::string& heading) {
  std::vector<std::string> block;
  bool inSection = false;
  bool inBlock = false;
  for (std::string line : Lines(page)) {
    if (line.rfind(".SH ", 0) == 0) inSection = line == ".SH " + heading;
    if (!inSection) continue;
    if (line == ".nf") {
      inBlock = true;
    } else if (line == ".fi" && inBlock) {
      return block;
    } else if (inBlock) {
      ReplaceAll(line, "\\-", "-");
      ReplaceAll(line, "\\&", "");
      block.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
  }
  ADD_FAILURE() << "no .nf block under .SH " << heading;
  return block;
}

TEST(ExampleDatabase, ManualShowsTheFileLineByLine) {
  const std::vector<std::string> shown = DisplayedBlock(SourceFile("doc/halcyra.5"), "EXAMPLE");
  const std::vector<std::string> file = Lines(SourceFile("examples/small.txt"));
  EXPECT_EQ(shown, file);
}

TEST(ExampleDatabase, LoadsWithTheFourLinesTheManualShows) {
  std::string messages;
  testing::UniverseFromDatabase(SourceFile("examples/small.txt"), &messages);
  std::vector<std::string> written = Lines(messages);
  for (std::string& line : written) line = line.substr(0, line.find_last_not_of(' ') + 1);
  EXPECT_EQ(written, DisplayedBlock(SourceFile("doc/halcyra.5"), "DIAGNOSTICS"));
  EXPECT_EQ(messages,
            "Space Dock location 4\nInfo for 3 notes \nInfo for 4 ports\n"
            "Finished reading 13 sectors, 5 ports.\n");
}

TEST(ExampleDatabase, HoldsWhatTheManualSaysOfIt) {
  const auto universe = testing::UniverseFromDatabase(SourceFile("examples/small.txt"));
  EXPECT_EQ(universe->spaceDock, 4);

  // Notes on sectors 1, 5 and 12, each with the note bit in its flags.
  ASSERT_EQ(universe->noteCount, 3);
  for (const int sector : {1, 5, 12}) {
    EXPECT_NE(FindNote(*universe, sector), 0) << sector;
    EXPECT_EQ(universe->sectors[sector].flags & FlagNote, FlagNote) << sector;
  }

  // Ports given by 4, 7 and 10 numbers.
  const PortRecord& amountsOnly = universe->ports[FindPort(*universe, 1)];
  EXPECT_EQ(amountsOnly.percents[0] + amountsOnly.percents[1] + amountsOnly.percents[2], 0);
  EXPECT_EQ(amountsOnly.secondAmounts[2], 950);
  const PortRecord& withPercents = universe->ports[FindPort(*universe, 5)];
  EXPECT_EQ(withPercents.percents[2], 100);
  EXPECT_EQ(withPercents.secondAmounts[2], 3000);
  const PortRecord& allTen = universe->ports[FindPort(*universe, 7)];
  EXPECT_EQ(allTen.secondAmounts[0], 450);

  EXPECT_EQ(universe->sectors[1].portClass, 1);
  EXPECT_EQ(universe->sectors[1].flags, FlagNote | FlagSpaceLane);
  EXPECT_EQ(universe->sectors[4].portClass, 8);
  EXPECT_EQ(universe->sectors[4].flags, FlagStarDock | FlagSpaceLane);
  EXPECT_EQ(universe->sectors[6].flags, FlagFighters);
  EXPECT_EQ(universe->sectors[11].warpCount, 1);
  EXPECT_EQ(universe->sectors[12].warpCount, 1);
  EXPECT_TRUE(HasWarp(*universe, 8, 13));
  EXPECT_EQ(universe->sectors[13].warpCount, 0);
}

}  // namespace
}  // namespace halcyra
