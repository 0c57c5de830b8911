#include "console/console.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <streambuf>

#include "console/terminal_text.h"

namespace halcyra {

namespace {

constexpr int EndOfInput = std::char_traits<char>::eof();

// Reads the next input character. Once the input has reported its end it
// is not asked again: on a terminal a second read after Ctrl-D would wait
// for more typing.
int NextInputCharacter(Console& console) {
  if (console.inputAtEnd) return EndOfInput;
  std::streambuf* const buffer = console.in.rdbuf();
  int c = EndOfInput;
  try {
    if (buffer) c = buffer->sbumpc();
  } catch (const std::exception&) {
    // A file buffer throws when the read itself fails (standard input that
    // is a directory, say): that is a failed read, not a crash.
    Fatal("read error on standard input");
  }
  if (c == EndOfInput) {
    console.inputAtEnd = true;
    if (console.in.bad()) Fatal("read error on standard input");
  }
  return c;
}

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}

// Appends the leading decimal digits of text to magnitude, saturating beyond
// the 64-bit range; returns how many characters were digits.
std::size_t AppendDigits(std::string_view text, long long& magnitude) {
  constexpr long long Max = std::numeric_limits<long long>::max();
  constexpr long long Safe = (Max - 9) / 10;  // up to here any digit fits
  std::size_t taken = 0;
  for (; taken < text.size(); ++taken) {
    const int digit = text[taken] - '0';
    if (digit < 0 || digit > 9) break;
    if (magnitude <= Safe) {
      magnitude = magnitude * 10 + digit;
    } else {
      magnitude = magnitude > (Max - digit) / 10 ? Max : magnitude * 10 + digit;
    }
  }
  return taken;
}

// Reads up to and including the next LF; returns false when the input ended
// before any character.
template <typename Keep>
bool ConsumeLine(Console& console, Keep&& keep) {
  FlushConsole(console);
  int c = NextInputCharacter(console);
  if (c == EndOfInput) {
    console.inputEnded = true;
    return false;
  }
  bool pendingCarriageReturn = false;
  while (c != EndOfInput && c != '\n') {
    if (pendingCarriageReturn) keep('\r');
    pendingCarriageReturn = c == '\r';
    if (!pendingCarriageReturn) keep(static_cast<char>(c));
    c = NextInputCharacter(console);
  }
  if (pendingCarriageReturn && c == EndOfInput) keep('\r');
  if (console.answersEchoed) {
    if (c == '\n') {
      // The terminal ended the line of the answer as it showed it.
      console.column = 0;
    } else {
      // Ctrl-D after the answer: the terminal showed it without a line end,
      // which the next output would follow on the same line.
      WriteLineEnd(console);
    }
  }
  return true;
}

void Put(Console& console, std::string_view text) {
  console.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!console.out) Fatal("write error on standard output");
}

// Writes text with a line end before each character that would stand past
// the last column. The line breaks where a terminal that wraps a full line
// only when the next character comes would break it: a line of exactly
// wrapColumns characters and its line end stay one line. Line ends and
// carriage returns start a new line; a tab moves to the next multiple of 8,
// but from within the line no further than the last column, where the next
// character still stands on that line (a tab that would go further is
// written as blanks up to there); other control characters take no
// column; with utf8Columns a well-formed UTF-8 character takes one column.
void WriteWrapped(Console& console, std::string_view text) {
  constexpr int TabStop = 8;
  static constexpr char Blanks[TabStop] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::size_t start = 0;  // the part not yet written
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      console.column = 0;
    } else if (c == '\t') {
      if (console.column < console.wrapColumns) {
        const int stop = (console.column / TabStop + 1) * TabStop;
        if (stop < console.wrapColumns) {
          console.column = stop;
        } else {
          // The wider terminal's own tab stop lies past the last column:
          // blanks take the next character to the last column instead.
          Put(console, text.substr(start, i - start));
          Put(console, std::string_view(Blanks, static_cast<std::size_t>(console.wrapColumns - 1 -
                                                                         console.column)));
          start = i + 1;
          console.column = console.wrapColumns - 1;
        }
      }
    } else if (c >= 32 && c != 127) {
      if (console.column == console.wrapColumns) {
        Put(console, text.substr(start, i - start));
        Put(console, "\n");
        start = i;
        console.column = 0;
      }
      ++console.column;
      if (c >= 0x80 && console.utf8Columns) {
        const std::size_t length = Utf8CharacterLength(text.substr(i));
        if (length > 1) i += length - 1;
      }
    }
  }
  Put(console, text.substr(start));
}

// Writes text as it stands, wrapped when the console wraps.
void WriteShown(Console& console, std::string_view text) {
  if (console.wrapColumns > 0) {
    WriteWrapped(console, text);
  } else {
    Put(console, text);
  }
}

}  // namespace

void EndProgram() {
  throw ProgramEnd{ExitOrderly, {}};
}

void Fatal(std::string message) {
  throw ProgramEnd{ExitFatal, std::move(message)};
}

void Write(Console& console, std::string_view text) {
  if (text.empty()) return;
  if (console.onTerminal) {
    ForEachTerminalPiece(text, [&](std::string_view piece) { WriteShown(console, piece); });
  } else {
    WriteShown(console, text);
  }
  console.atLineStart = text.back() == '\n';
}

void WriteLineEnd(Console& console) {
  Write(console, "\n");
}

void WriteLine(Console& console, std::string_view text) {
  Write(console, text);
  WriteLineEnd(console);
}

NumberText HundredthsText(long long hundredths) {
  NumberText number{};
  std::size_t length = 0;
  unsigned long long magnitude = static_cast<unsigned long long>(hundredths);
  if (hundredths < 0) {
    number.characters[length++] = '-';
    magnitude = 0 - magnitude;
  }
  const auto whole = std::to_chars(number.characters + length, number.characters + MaxNumberField,
                                   magnitude / 100);
  length = static_cast<std::size_t>(whole.ptr - number.characters);
  number.characters[length++] = '.';
  number.characters[length++] = static_cast<char>('0' + magnitude / 10 % 10);
  number.characters[length++] = static_cast<char>('0' + magnitude % 10);
  number.length = length;
  return number;
}

NumberText RightAlignedNumber(long long value, int width) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const int length = static_cast<int>(result.ptr - digits);
  int pad = width > length ? width - length : 0;
  if (pad > MaxNumberField - length) pad = MaxNumberField - length;
  NumberText number;
  for (int i = 0; i < pad; ++i) number.characters[i] = ' ';
  for (int i = 0; i < length; ++i) number.characters[pad + i] = digits[i];
  const int total = pad + length;
  number.length = static_cast<std::size_t>(total);
  return number;
}

void WriteNumber(Console& console, long long value, int width) {
  Write(console, TextOf(RightAlignedNumber(value, width)));
}

void FlushConsole(Console& console) {
  console.out.flush();
  if (!console.out) Fatal("write error on standard output");
}

bool ReadAnswerLine(Console& console, std::string& line, std::size_t maxLength) {
  line.clear();
  return ConsumeLine(console, [&](char c) {
    if (line.size() < maxLength) line.push_back(c);
  });
}

int ReadAnswerCharacter(Console& console) {
  int first = -1;
  ConsumeLine(console, [&](char c) {
    if (first == -1) first = static_cast<unsigned char>(c);
  });
  return first;
}

bool ParseWholeNumber(std::string_view text, long long& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  long long magnitude = 0;  // negative values saturate at -Max
  if (text.empty() || AppendDigits(text, magnitude) != text.size()) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

long long ReadNumberAnswer(Console& console) {
  bool inToken = false;
  bool tokenDone = false;
  bool negative = false;
  bool anyDigit = false;
  bool valid = true;
  long long magnitude = 0;
  const auto scan = [&](char c) {
    if (tokenDone) return;
    if (IsBlank(c)) {
      tokenDone = inToken;
      return;
    }
    const bool first = !inToken;
    inToken = true;
    if (AppendDigits(std::string_view(&c, 1), magnitude) == 1) {
      anyDigit = true;
    } else if (first && (c == '+' || c == '-')) {
      negative = c == '-';
    } else {
      valid = false;
    }
  };
  while (!inToken) {
    if (!ConsumeLine(console, scan)) return 0;
  }
  if (!valid || !anyDigit) Fatal("the answer is not a number");
  return negative ? -magnitude : magnitude;
}

}  // namespace halcyra
