// Menu item D: the tunnels behind dead ends, by length, with their one-way entrances.
#pragma once

#include "shell/console.h"
#include "universe/universe.h"

namespace halcyra {

void DeadEndAnalysis(Console& console, const Universe& universe);

}  // namespace halcyra
