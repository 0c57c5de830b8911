// Standard output of halcyra-chart on a terminal wider than 80 columns:
// lines broken where an 80-column console would break them, as the menu
// program's console breaks its own.
#pragma once

#include <streambuf>

namespace halcyra {

// Passes what is written on to target, with a line end before each
// character that would stand past column columns: a line of exactly
// columns characters and its line end stay one line. Line ends and
// carriage returns start a new line, a tab moves to the next multiple of 8
// (never past the last column), other control characters take no column.
class WrappedOutput : public std::streambuf {
 public:
  WrappedOutput(std::streambuf& target, int columns) : target_(target), columns_(columns) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override { return target_.pubsync(); }

 private:
  // Passes c on, after a line end where it is due; false when target fails.
  bool Pass(char c);

  std::streambuf& target_;
  int columns_;
  int column_ = 0;
};

// Returns the width of the terminal standard output shows on, or 0 when it
// is not a terminal or gives no width.
int StandardOutputColumns();

}  // namespace halcyra
