// The console: the input and output streams the program talks through, the
// reading and writing conventions of every question and report, and the two
// ways the program ends early (an orderly end, a fatal error).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace halcyra {

inline constexpr int ExitOrderly = 0;
inline constexpr int ExitFatal = 1;

// Longest text the program keeps; longer texts are cut.
inline constexpr std::size_t MaxTextLength = 255;

// Width of the console that the reports are laid out for.
inline constexpr int ConsoleColumns = 80;

struct Console {
  std::istream& in;
  std::ostream& out;
  bool atLineStart = true;     // nothing written since the last line end
  bool inputEnded = false;     // a read found no further input line
  bool inputAtEnd = false;     // the input has reported its end and is never read again
  int wrapColumns = 0;         // when above 0, a line end is written before the character
                               // that would stand in column wrapColumns + 1
  int column = 0;              // characters on the current line, counted when wrapping
  bool answersEchoed = false;  // the terminal shows each typed answer and its line end
  bool onTerminal = false;     // out is a terminal: each control character written shows as
                               // '?', and an input that ends leaves the line ended
  bool utf8Columns = false;    // when wrapping, a UTF-8 character takes one column
};

// Thrown to end the program; caught only by RunProgram. An orderly end
// carries an empty message; a fatal error carries its one-line report.
struct ProgramEnd {
  int exitCode;
  std::string message;
};

// Ends the program at once with exit code ExitOrderly, writing nothing more.
[[noreturn]] void EndProgram();

// Ends the program at once with exit code ExitFatal and a one-line report.
[[noreturn]] void Fatal(std::string message);

// Writes text to the console; a failed write is fatal. On a terminal each
// control character of text is shown as '?' (see TerminalText). When the
// console wraps, a line end goes before every character that would run past
// its last column, as a console of that width would break the line.
void Write(Console& console, std::string_view text);
void WriteLineEnd(Console& console);
void WriteLine(Console& console, std::string_view text);

// A number written as text, at most MaxNumberField characters.
inline constexpr int MaxNumberField = 64;
struct NumberText {
  char characters[MaxNumberField];
  std::size_t length;
};

inline std::string_view TextOf(const NumberText& number) {
  return std::string_view(number.characters, number.length);
}

// Returns the digits of value ("-" in front when negative) right-aligned in
// a field of width columns (wider when the digits need more, at most
// MaxNumberField); width 0 gives the plain digits.
NumberText RightAlignedNumber(long long value, int width = 0);

// Returns hundredths / 100 with two decimals ("5.93" for 593, "0.07" for 7,
// "-1.50" for -150).
NumberText HundredthsText(long long hundredths);

// Writes RightAlignedNumber(value, width).
void WriteNumber(Console& console, long long value, int width = 0);

// Flushes the console output; a failed flush is fatal.
void FlushConsole(Console& console);

// Reads one answer line without its line end (LF, with a CR right before it
// dropped), keeping at most maxLength characters and dropping the rest.
// Returns false, with line empty, when the input has ended. Once the input
// has reported its end (a pipe's end, one Ctrl-D on a terminal) it is never
// read again, so no answer ever waits for a second end.
bool ReadAnswerLine(Console& console, std::string& line, std::size_t maxLength = MaxTextLength);

// Reads one answer line and returns its first character (0..255), or -1 for
// an empty line or ended input.
int ReadAnswerCharacter(Console& console);

// Reads a number answer: blanks, tabs and empty lines before it are skipped,
// the number runs to the next blank, tab or line end, and the rest of its
// line is dropped. Returns 0 when the input has ended. Values beyond the
// 64-bit range saturate. Anything but an optional sign and digits is fatal.
long long ReadNumberAnswer(Console& console);

// Parses an optional sign followed by one or more decimal digits, saturating
// beyond the 64-bit range. Returns false when text is not such a number.
bool ParseWholeNumber(std::string_view text, long long& value);

}  // namespace halcyra
