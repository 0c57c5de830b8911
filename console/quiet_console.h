// A console that asks nothing and shows nothing, for callers of the
// analyses that present the figures themselves: what the analyses write
// (their progress, the notes of a full queue) is dropped, and any question
// they would ask ends the program as a failed read.
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "console/console.h"

namespace halcyra {

// Takes every character and keeps none.
class DiscardBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
};

// The streams and the console over them; console.queueFullNotes still
// counts the refusals of a full queue.
struct QuietConsole {
  DiscardBuffer discard;
  std::ostream out{&discard};
  std::istream in{nullptr};
  Console console{in, out};
};

}  // namespace halcyra
