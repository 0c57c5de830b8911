// The one-line distribution of lengths that the dead-end and bottleneck
// analyses both write.
#pragma once

namespace halcyra {

struct Console;

// Writes, for each length 1..buckets, the length in 2 columns, ": ", its
// counter (counters[length]) in 3 columns and ".  ", then a line end.
void WriteLengthDistribution(Console& console, const int* counters, int buckets);

}  // namespace halcyra
