// Test fixtures: universes built from database text, as the reader reads it,
// the bundled sample universe, and generated shapes of warps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_fixture.h"
#include "universe/database_reader.h"
#include "universe/universe.h"

namespace halcyra::testing {

// The lines of a database up to and including the sector marker, with no
// Star Dock, notes or ports.
inline constexpr std::string_view EmptyDatabaseHead =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\nSector data starts here...\r\n";

// Reads database text into a fresh universe; the reader's report lines go
// to messages when it is given.
inline std::unique_ptr<Universe> UniverseFromDatabase(std::string_view database,
                                                      std::string* messages = nullptr) {
  auto universe = std::make_unique<Universe>();
  ClearUniverse(*universe);
  ScriptedConsole reader;
  ReadDatabase(reader.console, *universe, database);
  if (messages) *messages = reader.Output();
  return universe;
}

// The bytes of the bundled sample universe, examples/sample.txt.
inline std::string SampleDatabase() {
  return ReadFileBytes(std::string(HALCYRA_SOURCE_DIR) + "/examples/sample.txt");
}

// Reads the bundled sample universe; the reader's report lines go to
// messages when it is given.
inline std::unique_ptr<Universe> SampleUniverse(std::string* messages = nullptr) {
  return UniverseFromDatabase(SampleDatabase(), messages);
}

// Reads a universe the build generated for the tests: "realistic-2" (the
// profile of the sample, another seed), "dense-1" and "dense-2" (six warps
// out of every sector, so that the searches in both directions fill their
// queue).
inline std::unique_ptr<Universe> GeneratedUniverse(const std::string& name) {
  return UniverseFromDatabase(
      ReadFileBytes(std::string(HALCYRA_TEST_UNIVERSES) + "/" + name + ".txt"));
}

// Reads sector lines ("sector warpCount warps... portClass flags", one per
// line) into a universe that has nothing else.
inline std::unique_ptr<Universe> UniverseFromSectors(std::string_view sectorLines) {
  return UniverseFromDatabase(std::string(EmptyDatabaseHead) + std::string(sectorLines));
}

// Sector lines for a universe of `explored` sectors with minWarps..maxWarps
// random warps each, one in four repeating the warp before it, self-warps
// included; the rest stay unexplored.
inline std::string RandomSectorLines(unsigned seed, int explored, int minWarps, int maxWarps) {
  unsigned state = seed;
  auto next = [&state](int below) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<unsigned>(below));
  };
  std::string lines;
  for (int s = 1; s <= explored; ++s) {
    const int count = minWarps + next(maxWarps - minWarps + 1);
    lines += std::to_string(s) + " " + std::to_string(count);
    int warp = 1 + next(MaxSector);
    for (int j = 0; j < count; ++j) {
      if (next(4) != 0) warp = 1 + next(MaxSector);  // else the same sector again
      lines += " " + std::to_string(warp);
    }
    lines += " -1 0\r\n";
  }
  return lines;
}

// Sector s warps to 6s-4 .. 6s+1, so the fan-out from sector 1 outgrows
// a queue of 600 searching forward alone.
inline std::string FanOutSectorLines() {
  std::string lines;
  for (int s = 1; 6 * s + 1 <= MaxSector; ++s) {
    lines += std::to_string(s) + " 6";
    for (int w = 6 * s - 4; w <= 6 * s + 1; ++w) lines += " " + std::to_string(w);
    lines += " -1 0\r\n";
  }
  return lines;
}

// Points one warp in about forty at sector 0, as a slot the reader never
// wrote does, and gives sector 0's own record warps, which a search that
// reaches sector 0 takes.
inline void AddWarpsIntoSectorZero(Universe& universe) {
  for (int s = 1; s <= MaxSector; ++s) {
    SectorRecord& record = universe.sectors[s];
    for (int j = 1; j <= record.warpCount; ++j) {
      if ((s * 7 + j) % 41 == 0) record.warps[j] = 0;
    }
  }
  universe.sectors[0].warpCount = 3;
  universe.sectors[0].warps[1] = 700;
  universe.sectors[0].warps[2] = 0;
  universe.sectors[0].warps[3] = 3;
  IndexWarps(universe);
}

// A universe on which every search is checked against its plain twin.
struct SearchShape {
  const char* name;
  std::string sectorLines;
  bool warpsIntoSectorZero;
};

// Six warps on every sector overflow the queue when searching in both
// directions, the fan-out searching forward alone; sparse universes leave
// many sectors unreached; random warps repeat and point back at their own
// sector.
inline std::vector<SearchShape> SearchShapes() {
  return {
      {"dense, six warps each", RandomSectorLines(1, 1000, 6, 6), false},
      {"dense, five or six warps", RandomSectorLines(2, 1000, 5, 6), false},
      {"one to six warps, repeats and self-warps", RandomSectorLines(3, 1000, 1, 6), false},
      {"sparse, many unreached", RandomSectorLines(4, 600, 1, 2), false},
      {"few explored", RandomSectorLines(5, 300, 1, 3), false},
      {"fan-out outgrowing the queue", FanOutSectorLines(), false},
      {"warps into sector 0", RandomSectorLines(6, 1000, 1, 6), true},
      {"fan-out with warps into sector 0", FanOutSectorLines(), true},
  };
}

inline std::unique_ptr<Universe> UniverseOfShape(const SearchShape& shape) {
  auto universe = UniverseFromSectors(shape.sectorLines);
  if (shape.warpsIntoSectorZero) AddWarpsIntoSectorZero(*universe);
  return universe;
}

struct NamedUniverse {
  std::string name;
  std::unique_ptr<Universe> universe;
};

// The universes on which an analysis's figures are checked against what
// its dialogue writes: the sample, the generated ones, and the fan-out
// whose forward search outgrows the queue.
inline std::vector<NamedUniverse> FigureUniverses() {
  std::vector<NamedUniverse> universes;
  universes.push_back({"sample", SampleUniverse()});
  for (const char* name : {"realistic-2", "dense-1", "dense-2"}) {
    universes.push_back({name, GeneratedUniverse(name)});
  }
  universes.push_back({"fan-out", UniverseFromSectors(FanOutSectorLines())});
  return universes;
}

}  // namespace halcyra::testing
