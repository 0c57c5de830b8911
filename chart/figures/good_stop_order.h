// An order of visiting many stops found quickly rather than exactly: the
// nearest stop next, then the order's stretches turned round while that
// shortens it (2-opt). Not always the order of fewest warps.
#pragma once

#include <span>

#include "routes/stop_order.h"

namespace halcyra {

// Finds an order of visiting every stop of legs that starts at stop 0 and,
// when back is set, ends with a leg back to stop 0: from each stop the
// nearest stop not yet visited (ties to the smaller key, keys[i] for stop
// i), then every reversal of a stretch of the order that makes it shorter,
// until none does. Requires legs.count >= 1 and order.size() >= legs.count.
// Writes the stop indices into order (order[0] is 0) and returns the total
// length, or NoLeg when the stop the nearest steps reach has no known course
// to any stop left (or back to stop 0). reached tells how many entries of
// order were written: the stop stuck is the last of them.
int FindGoodOrder(const LegTable& legs, std::span<const int> keys, bool back, std::span<int> order,
                  int& reached);

}  // namespace halcyra
