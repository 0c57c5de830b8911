// The figures of halcyra-chart's sector answer: what is known of each sector
// asked, which its writers (chart/writers/sector_answers.h) present.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// sector: what is known of one sector.
struct SectorFacts {
  SectorNumber sector = 0;
  bool seen = false;
  bool explored = false;
  std::string description;  // as the menu describes it
  std::int8_t portClass = NoPort;
  std::optional<PortRecord> trading;  // the port record, if it has one
  int flags = 0;
  std::optional<std::string> note;
  std::vector<SectorNumber> warpsOut;
  std::vector<SectorNumber> warpsIn;
  int toStarDock = -1;  // course lengths; -1 (NoCourse) when none or no Star Dock
  int fromStarDock = -1;
  int bubbleGate = 0;      // the gate of the outermost bubble holding the sector; 0: none
  std::string bubbleKind;  // that bubble's kind, as the bubbles answer names it
};

struct SectorFigures {
  SectorNumber starDock = 0;  // 0: not known
  std::vector<SectorFacts> sectors;
};

// Gathers what is known of each of sectors, in the order given.
SectorFigures ComputeSectors(const Universe& universe, const std::vector<SectorNumber>& sectors);

}  // namespace halcyra
