#include "routes/controlled_sectors.h"

namespace halcyra {

void ControlledSectorStatus(Console&, const Universe&) {}

}  // namespace halcyra
