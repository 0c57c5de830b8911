// The program-wide state: what lives for the whole run and is handed to the
// code that uses it.
#pragma once

#include <string>

#include "routes/distances.h"
#include "universe/universe.h"

namespace halcyra {

struct ProgramState {
  Universe universe;  // MaxSector sectors under MenuRules, as made: the menu never sizes it
  DistanceTable globalDistances;  // the latest distance search
  std::string dataFileName;       // shown in the menu prompt
  bool quitRequested;
};

}  // namespace halcyra
