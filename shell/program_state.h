// The program-wide state: what lives for the whole run and is handed to the
// code that uses it.
#pragma once

#include <string>

#include "routes/distances.h"
#include "universe/universe.h"

namespace halcyra {

struct ProgramState {
  Universe universe;
  DistanceTable globalDistances;  // the latest distance search
  std::string dataFileName;       // shown in the menu prompt
  bool quitRequested;
};

}  // namespace halcyra
