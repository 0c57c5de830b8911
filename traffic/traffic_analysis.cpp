#include "traffic/traffic_analysis.h"

namespace halcyra {

void TrafficAnalysis(Console&, const Universe&, DistanceTable&) {}

}  // namespace halcyra
