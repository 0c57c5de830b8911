// Text made safe to show on a terminal: the control characters a terminal
// acts on (moving the cursor, clearing the screen, setting the title) are
// shown as '?', as text read from a shared database may hold them.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace halcyra {

// What a terminal is shown in place of a control character.
inline constexpr char ShownControl = '?';

// Returns the length (1 to 4) of the well-formed UTF-8 character that starts
// text (no overlong form, no surrogate, at most U+10FFFF), or 0 when text
// does not start with one.
std::size_t Utf8CharacterLength(std::string_view text);

// Returns how many bytes at the start of text form one control character: 1
// for a C0 control other than tab and line feed (a carriage return right
// before a line feed is a line end, not a control), for DEL and for a byte
// 0x80..0x9F that is no part of a well-formed UTF-8 character; 2 for the
// UTF-8 form of U+0080..U+009F; 0 for anything else.
std::size_t ControlCharacterLength(std::string_view text);

// Returns how many bytes at the end of text may be the start of a character
// that text continued would complete: a last carriage return, or the start of
// a UTF-8 character cut short (at most 3 bytes); 0 when text ends whole.
std::size_t UnfinishedTailLength(std::string_view text);

// Calls show(run) with each run of text that a terminal may show as it is
// (well-formed UTF-8, other 8-bit text, tabs and line ends) and show("?") in
// place of each control character, in order.
template <typename Show>
void ForEachTerminalPiece(std::string_view text, Show&& show) {
  std::size_t start = 0;  // the start of the run not yet shown
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t control = ControlCharacterLength(text.substr(i));
    if (control == 0) {
      const std::size_t character = Utf8CharacterLength(text.substr(i));
      i += character == 0 ? 1 : character;
      continue;
    }
    if (i > start) show(text.substr(start, i - start));
    show(std::string_view(&ShownControl, 1));
    i += control;
    start = i;
  }
  if (start < text.size()) show(text.substr(start));
}

// Returns text with each control character shown as '?'.
std::string TerminalText(std::string_view text);

// Returns whether the character set of the locale the environment names
// (LC_ALL, LC_CTYPE, LANG) is UTF-8, as a terminal in that locale shows
// text. The program's own locale is left as it was.
bool EnvironmentLocaleIsUtf8();

// A stream buffer in front of a terminal: whatever is written reaches target
// with each control character shown as '?'. A character cut across two
// writes is judged whole; a flush passes everything on.
class TerminalTextBuffer : public std::streambuf {
 public:
  explicit TerminalTextBuffer(std::streambuf& target);
  TerminalTextBuffer(const TerminalTextBuffer&) = delete;
  TerminalTextBuffer& operator=(const TerminalTextBuffer&) = delete;
  ~TerminalTextBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Passes on what is held, but for an unfinished tail unless everything is
  // asked for; returns false when target refused some of it.
  bool PassOn(bool everything);

  static constexpr std::size_t Capacity = 4096;
  std::streambuf& target_;
  char held_[Capacity];
};

}  // namespace halcyra
