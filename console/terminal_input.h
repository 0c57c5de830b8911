// Answers typed on a terminal: standard input read as the terminal hands it
// over, so that Ctrl-D after a partly typed answer ends the input there.
#pragma once

#include <streambuf>

namespace halcyra {

// A stream buffer that reads descriptor, a terminal, one read at a time. In
// the terminal's line mode a read ends with the line end unless the player
// pressed Ctrl-D after typing: then the characters read are the last ones,
// and the input ends after them without waiting for a second Ctrl-D. A
// failed read throws std::ios_base::failure.
class TerminalInputBuffer : public std::streambuf {
 public:
  explicit TerminalInputBuffer(int descriptor);
  TerminalInputBuffer(const TerminalInputBuffer&) = delete;
  TerminalInputBuffer& operator=(const TerminalInputBuffer&) = delete;

 protected:
  int_type underflow() override;

 private:
  // Whether a read that ended with character ended a typed line.
  bool EndsLine(char character) const;

  // More than a terminal's longest line (4096 characters), so that a read
  // in line mode always takes the whole line.
  static constexpr std::size_t Capacity = 8192;
  int descriptor_;
  bool ended_ = false;  // the input has ended: nothing more is read
  char read_[Capacity];
};

}  // namespace halcyra
