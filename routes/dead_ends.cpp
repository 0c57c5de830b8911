#include "routes/dead_ends.h"

namespace halcyra {

void DeadEndAnalysis(Console&, const Universe&) {}

}  // namespace halcyra
