// Test fixtures: universes built from database text, as the reader reads it.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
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
  std::istringstream in;
  std::ostringstream out;
  Console console{in, out};
  ReadDatabase(*universe, database, console);
  if (messages) *messages = out.str();
  return universe;
}

// Reads sector lines ("sector warpCount warps... portClass flags", one per
// line) into a universe that has nothing else.
inline std::unique_ptr<Universe> UniverseFromSectors(std::string_view sectorLines) {
  return UniverseFromDatabase(std::string(EmptyDatabaseHead) + std::string(sectorLines));
}

}  // namespace halcyra::testing
