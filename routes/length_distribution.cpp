/*
 * Writes the counters on one console line from index 1 up, so counters must hold buckets + 1
 * entries and counters[0] is passed over.
 */
#include "routes/length_distribution.h"

#include "console/console.h"

namespace halcyra {

void WriteLengthDistribution(Console& console, const int* counters, int buckets) {
  for (int length = 1; length <= buckets; ++length) {
    WriteNumber(console, length, 2);
    Write(console, ": ");
    WriteNumber(console, counters[length], 3);
    Write(console, ".  ");
  }
  WriteLineEnd(console);
}

}  // namespace halcyra
