// Menu item C: the sectors that lie inside a border held by force.
#pragma once

#include "shell/console.h"
#include "universe/universe.h"

namespace halcyra {

void ControlledSectorStatus(Console& console, const Universe& universe);

}  // namespace halcyra
