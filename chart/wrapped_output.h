// Standard output of halcyra-chart on a terminal wider than 80 columns:
// lines broken where an 80-column console would break them, as the menu
// program's console breaks its own.
#pragma once

#include <streambuf>
#include <string_view>

namespace halcyra {

// Passes what is written on to target, with a line end before each
// character that would stand past column columns: a line of exactly
// columns characters and its line end stay one line. Line ends and
// carriage returns start a new line; a tab moves to the next multiple of 8,
// but from within the line no further than the last column, where the next
// character still stands on that line (a tab that would go further is
// written as blanks up to there); other control characters take no column;
// with utf8Columns a well-formed UTF-8 character takes one column and is
// never broken. It stands behind the filter that shows control characters
// as '?', so that it counts the columns the terminal is shown, and each
// write it is given holds whole characters.
class WrappedOutput : public std::streambuf {
 public:
  WrappedOutput(std::streambuf& target, int columns, bool utf8Columns)
      : target_(target), columns_(columns), utf8Columns_(utf8Columns) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override { return target_.pubsync(); }

 private:
  // Passes one character (its bytes) on, after a line end where it is due;
  // false when target fails.
  bool Pass(std::string_view character);
  bool Put(std::string_view bytes);

  std::streambuf& target_;
  int columns_;
  bool utf8Columns_;
  int column_ = 0;
};

// Returns the width of the terminal standard output shows on, or 0 when it
// is not a terminal or gives no width.
int StandardOutputColumns();

}  // namespace halcyra
