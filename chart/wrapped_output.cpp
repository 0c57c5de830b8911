/*
 * Forwards characters to another stream buffer while tracking the column they reach. No put area
 * is ever set, so single characters arrive through overflow and runs through xsputn, and both go
 * through Pass, which alone changes column_.
 */
#include "chart/wrapped_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace halcyra {

bool WrappedOutput::Pass(char c) {
  constexpr int TabStop = 8;
  const auto code = static_cast<unsigned char>(c);
  if (c == '\n' || c == '\r') {
    column_ = 0;
  } else if (c == '\t') {
    // With 80 columns, a tab at column 10 moves to 16 and one at 78 stops at 80.
    column_ = std::min(columns_, (column_ / TabStop + 1) * TabStop);
  } else if (code >= 32 && code != 127) {
    if (column_ == columns_) {
      if (target_.sputc('\n') == traits_type::eof()) return false;
      column_ = 0;
    }
    ++column_;
  }
  return target_.sputc(c) != traits_type::eof();
}

WrappedOutput::int_type WrappedOutput::overflow(int_type c) {
  // An eof argument carries no character, so it succeeds without output.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return Pass(traits_type::to_char_type(c)) ? c : traits_type::eof();
}

std::streamsize WrappedOutput::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) {
    if (!Pass(text[i])) return i;
  }
  return count;
}

int StandardOutputColumns() {
  winsize size{};
  if (!::isatty(STDOUT_FILENO) || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace halcyra
