/*
 * Breaks long lines on their way to another stream buffer. Bulk writes are cut into characters and
 * single ones come byte by byte, and both go through one step that keeps the current column and
 * decides whether a line end is due first. A failed write to the target comes back as a short
 * count or as end of file.
 */
#include "chart/wrapped_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "console/terminal_text.h"

namespace halcyra {

bool WrappedOutput::Put(std::string_view bytes) {
  const auto length = static_cast<std::streamsize>(bytes.size());
  return target_.sputn(bytes.data(), length) == length;
}

bool WrappedOutput::Pass(std::string_view character) {
  constexpr int TabStop = 8;
  static constexpr char Blanks[TabStop] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const auto code = static_cast<unsigned char>(character[0]);
  if (code == '\n' || code == '\r') {
    column_ = 0;
  } else if (code == '\t') {
    // With 20 columns, a tab at column 17 would go to 24, so 2 blanks are written and the next
    // character stands at column 19, the last. When the line is already full, the tab passes
    // without moving the count.
    if (column_ < columns_) {
      const int stop = (column_ / TabStop + 1) * TabStop;
      if (stop >= columns_) {
        // The wider terminal's own tab stop lies past the last column:
        // blanks take the next character to the last column instead.
        const int blanks = columns_ - 1 - column_;
        column_ = columns_ - 1;
        return Put(std::string_view(Blanks, static_cast<std::size_t>(blanks)));
      }
      column_ = stop;
    }
  } else if (code >= 32 && code != 127) {
    // The break waits for the next character that takes a column, so a full line followed by its
    // own line end gains no empty line.
    if (column_ == columns_) {
      if (!Put("\n")) return false;
      column_ = 0;
    }
    ++column_;
  }
  return Put(character);
}

WrappedOutput::int_type WrappedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char character = traits_type::to_char_type(c);
  return Pass(std::string_view(&character, 1)) ? c : traits_type::eof();
}

std::streamsize WrappedOutput::xsputn(const char* text, std::streamsize count) {
  const std::string_view written(text, static_cast<std::size_t>(count));
  std::size_t at = 0;
  while (at < written.size()) {
    std::size_t length = 1;
    if (utf8Columns_ && static_cast<unsigned char>(written[at]) >= 0x80) {
      const std::size_t character = Utf8CharacterLength(written.substr(at));
      if (character > 1) length = character;
    }
    if (!Pass(written.substr(at, length))) return static_cast<std::streamsize>(at);
    at += length;
  }
  return count;
}

int StandardOutputColumns() {
  winsize size{};
  if (!::isatty(STDOUT_FILENO) || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace halcyra
