#include "console/terminal_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/console_fixture.h"

namespace halcyra {
namespace {

struct ShownCase {
  const char* name;
  std::string text;
  std::string shown;
};

// What a terminal is shown of text: controls as '?', everything else as it is.
const ShownCase ShownCases[] = {
    {"plain text and tabs", "home, fuel\tis cheap", "home, fuel\tis cheap"},
    {"line ends, with or without a carriage return", "a\nb\r\nc", "a\nb\r\nc"},
    {"a lone carriage return", "fake\rreal", "fake?real"},
    {"a title set by an escape sequence", "\x1b]0;pwned\x07 x", "?]0;pwned? x"},
    {"screen cleared and recoloured", "\x1b[2J\x1b[31mred", "?[2J?[31mred"},
    {"the other C0 controls and DEL", std::string("\0\x01\x08\x0b\x0c\x0e\x1f\x7f", 8) + "end",
     "????????end"},
    {"C1 controls as lone bytes",
     "\x9b"
     "31m \x80\x9f",
     "?31m ??"},
    {"C1 controls in UTF-8 take one mark each",
     "\xc2\x9b"
     "31m \xc2\x80\xc2\x9f",
     "?31m ??"},
    {"UTF-8 letters pass, continuation bytes 0x80..0x9F among them",
     "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80 \xc2\xa0",
     "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80 \xc2\xa0"},
    {"Latin-1 letters pass", "caf\xe9 \xff", "caf\xe9 \xff"},
    {"a C1 byte after a cut UTF-8 character", "\xe2\x82x \xe9\x80", "\xe2?x \xe9?"},
    {"overlong and surrogate forms are no characters", "\xc0\x9b \xed\xa0\x80 \xe0\x80\x9b",
     "\xc0? \xed\xa0? \xe0??"},
    {"a lone C2 at the end", "x\xc2", "x\xc2"},
};

TEST(TerminalText, ShowsEachControlCharacterAsAQuestionMark) {
  for (const ShownCase& c : ShownCases) {
    EXPECT_EQ(TerminalText(c.text), c.shown) << c.name;
  }
}

// The stream form gives the same text however the writes cut it, and a
// flush passes on even a character cut short.
TEST(TerminalText, StreamShowsTheSameTextHoweverItIsCut) {
  std::string all;
  std::string shown;
  for (const ShownCase& c : ShownCases) {
    all += c.text + "|";
    shown += c.shown + "|";
  }
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, all.size()}) {
    std::ostringstream target;
    {
      TerminalTextBuffer buffer(*target.rdbuf());
      std::ostream out(&buffer);
      for (std::size_t at = 0; at < all.size(); at += piece) out << all.substr(at, piece);
      out.flush();
      EXPECT_TRUE(out) << piece;
    }
    EXPECT_EQ(target.str(), shown) << "written " << piece << " bytes at a time";
  }
  // Longer than the buffer, with a character across its edge.
  const std::string longText = std::string(4095, 'a') + "\xe2\x82\xac\x1b" + std::string(5000, 'b');
  std::ostringstream target;
  TerminalTextBuffer buffer(*target.rdbuf());
  std::ostream out(&buffer);
  out << longText << "\xc2" << std::flush;
  EXPECT_EQ(target.str(),
            std::string(4095, 'a') + "\xe2\x82\xac?" + std::string(5000, 'b') + "\xc2");
}

// On a terminal the console shows every control character as '?', which
// takes its column when the console wraps; elsewhere the bytes pass as they
// are.
TEST(TerminalText, ConsoleOnATerminalShowsControlsAsQuestionMarks) {
  const std::string text = "note \x1b[2J\xc2\x9b\tend\n";
  for (const bool terminal : {false, true}) {
    testing::ScriptedConsole s;
    s.console.onTerminal = terminal;
    Write(s.console, text);
    EXPECT_EQ(s.out.str(), terminal ? "note ?[2J?\tend\n" : text) << terminal;
    EXPECT_TRUE(s.console.atLineStart);
  }
  testing::ScriptedConsole s;
  s.console.onTerminal = true;
  s.console.wrapColumns = 80;
  Write(s.console, std::string(79, 'a') + "\x1b" + "b");
  EXPECT_EQ(s.out.str(), std::string(79, 'a') + "?\nb");
}

// Where the terminal's locale is UTF-8, a character of several bytes takes
// one column; elsewhere each byte does.
TEST(TerminalText, WrappingCountsAUtf8CharacterAsOneColumn) {
  const std::string letters = "\xc3\xa9\xe2\x82\xac";  // two characters, five bytes
  for (const bool utf8 : {true, false}) {
    testing::ScriptedConsole s;
    s.console.wrapColumns = 80;
    s.console.utf8Columns = utf8;
    Write(s.console, std::string(78, 'a') + letters + "x");
    EXPECT_EQ(s.out.str(), utf8 ? std::string(78, 'a') + letters + "\nx"
                                : std::string(78, 'a') + "\xc3\xa9\n\xe2\x82\xacx")
        << utf8;
  }
}

}  // namespace
}  // namespace halcyra
