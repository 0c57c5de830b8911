#include "console/terminal_input.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ios>

namespace halcyra {

TerminalInputBuffer::TerminalInputBuffer(int descriptor) : descriptor_(descriptor) {
  setg(read_, read_, read_);
}

bool TerminalInputBuffer::EndsLine(char character) const {
  if (character == '\n') return true;
  termios modes{};
  // Not in line mode (or no terminal after all): each read is as the
  // terminal gives it, and only the end of the input ends it.
  if (::tcgetattr(descriptor_, &modes) != 0 || (modes.c_lflag & ICANON) == 0) return true;
  // The other characters the terminal may be told to end a line with.
  for (const int end : {VEOL, VEOL2}) {
    const auto c = static_cast<unsigned char>(modes.c_cc[end]);
    if (c != _POSIX_VDISABLE && c == static_cast<unsigned char>(character)) return true;
  }
  return false;
}

TerminalInputBuffer::int_type TerminalInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (ended_) return traits_type::eof();
  ssize_t count = 0;
  do {
    count = ::read(descriptor_, read_, Capacity);
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw std::ios_base::failure("read error on standard input");
  if (count == 0) {
    ended_ = true;
    return traits_type::eof();
  }
  // Characters without a line end: Ctrl-D after typing them.
  if (!EndsLine(read_[count - 1])) ended_ = true;
  setg(read_, read_, read_ + count);
  return traits_type::to_int_type(*gptr());
}

}  // namespace halcyra
