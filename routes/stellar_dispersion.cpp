#include "routes/stellar_dispersion.h"

namespace halcyra {

void StellarDispersion(Console&, const Universe&, DistanceTable&) {}

}  // namespace halcyra
