// Menu item B: the bottle that every way out of a dead end must pass.
#pragma once

#include "shell/console.h"
#include "universe/universe.h"

namespace halcyra {

void BottleneckAnalysis(Console& console, const Universe& universe);

}  // namespace halcyra
