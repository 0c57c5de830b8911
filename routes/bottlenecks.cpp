#include "routes/bottlenecks.h"

namespace halcyra {

void BottleneckAnalysis(Console&, const Universe&) {}

}  // namespace halcyra
