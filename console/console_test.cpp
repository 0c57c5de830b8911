#include "console/console.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_fixture.h"
#include "console/questions.h"

namespace halcyra {
namespace {

using testing::ExitCodeOf;
using testing::ScriptedConsole;

TEST(NumberAnswer, TakesTheFirstNumberAndDropsTheRestOfItsLine) {
  struct Case {
    const char* typed;
    long long first;
    long long second;  // the next answer: shows what was dropped
  };
  const Case cases[] = {
      {"500  \n7\n", 500, 7},
      {"\n\n  12 34\n8\n", 12, 8},
      {"\t-7\tx y\n9\n", -7, 9},
      {"+5\r\n6", 5, 6},
      {"99999999999999999999\n1\n", 9223372036854775807LL, 1},
      {"-99999999999999999999999999\n1\n", -9223372036854775807LL, 1},
      {"42", 42, 0},  // last line without its line end; then the input has ended
  };
  for (const Case& c : cases) {
    ScriptedConsole s(c.typed);
    EXPECT_EQ(ReadNumberAnswer(s.console), c.first) << c.typed;
    EXPECT_EQ(ReadNumberAnswer(s.console), c.second) << c.typed;
  }
}

TEST(NumberAnswer, AnythingButSignAndDigitsIsFatal) {
  for (const char* typed : {"-\n", "12abc\n", "1.5\n", "abc\n", "+-3\n", "--1\n", "0x10\n"}) {
    ScriptedConsole s(typed);
    EXPECT_EQ(ExitCodeOf([&] { ReadNumberAnswer(s.console); }), ExitFatal) << typed;
  }
}

TEST(NumberAnswer, ReadsNumbersAsTheDatabaseReaderDoes) {
  struct Case {
    const char* text;
    bool number;
    long long value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-32768", true, -32768},
      {"+17", true, 17},
      {"00042", true, 42},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"9223372036854775808", true, 9223372036854775807LL},
      {"-9223372036854775808", true, -9223372036854775807LL},
      {"", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"12-", false, 0},
      {"1e3", false, 0},
  };
  for (const Case& c : cases) {
    long long parsed = 0;
    EXPECT_EQ(ParseWholeNumber(c.text, parsed), c.number) << c.text;
    EXPECT_EQ(parsed, c.value) << c.text;  // untouched when refused
    if (c.text[0] == '\0') continue;       // an empty answer line is passed over, not refused
    ScriptedConsole s(std::string(c.text) + "\n");
    long long answered = 0;
    const int exitCode = ExitCodeOf([&] { answered = ReadNumberAnswer(s.console); });
    EXPECT_EQ(exitCode, c.number ? testing::NoProgramEnd : ExitFatal) << c.text;
    EXPECT_EQ(answered, c.value) << c.text;
  }
}

TEST(NumberAnswer, EndedInputGivesZero) {
  ScriptedConsole s("\n  \n");
  EXPECT_EQ(ReadNumberAnswer(s.console), 0);
  EXPECT_TRUE(s.console.inputEnded);
}

TEST(CharacterAnswer, FirstCharacterOfTheLineOrNone) {
  ScriptedConsole s("yes please\n\r\n\n q\nD");
  EXPECT_EQ(ReadAnswerCharacter(s.console), 'y');
  EXPECT_EQ(ReadAnswerCharacter(s.console), -1);  // CR LF: an empty line
  EXPECT_EQ(ReadAnswerCharacter(s.console), -1);
  EXPECT_FALSE(s.console.inputEnded);
  EXPECT_EQ(ReadAnswerCharacter(s.console), ' ');
  EXPECT_EQ(ReadAnswerCharacter(s.console), 'D');
  EXPECT_FALSE(s.console.inputEnded);
  EXPECT_EQ(ReadAnswerCharacter(s.console), -1);
  EXPECT_TRUE(s.console.inputEnded);
}

TEST(TextAnswer, WholeLineCutAt255WithOnlyTheFinalCarriageReturnDropped) {
  ScriptedConsole s("my file.txt\r\n" + std::string(300, 'a') + "\nnext\na\rb\r\n");
  std::string line;
  ASSERT_TRUE(ReadAnswerLine(s.console, line));
  EXPECT_EQ(line, "my file.txt");
  ASSERT_TRUE(ReadAnswerLine(s.console, line));
  EXPECT_EQ(line, std::string(255, 'a'));
  ASSERT_TRUE(ReadAnswerLine(s.console, line));
  EXPECT_EQ(line, "next");
  ASSERT_TRUE(ReadAnswerLine(s.console, line));
  EXPECT_EQ(line, "a\rb");
  EXPECT_FALSE(ReadAnswerLine(s.console, line));
  EXPECT_EQ(line, "");
}

TEST(TextAnswer, OnlyACarriageReturnRightBeforeALineFeedIsPartOfTheLineEnd) {
  struct Case {
    const char* typed;
    const char* line;
  };
  const Case cases[] = {
      {"a\r\n", "a"},
      {"a\r", "a\r"},  // the input ends after the CR: no line end, so the CR
                       // stays
      {"a\r\r\n", "a\r"},
      {"\r", "\r"},
      {"a", "a"},
  };
  for (const Case& c : cases) {
    ScriptedConsole s(c.typed);
    std::string line;
    ASSERT_TRUE(ReadAnswerLine(s.console, line)) << c.line;
    EXPECT_EQ(line, c.line);
    EXPECT_FALSE(ReadAnswerLine(s.console, line)) << c.line;
  }
}

TEST(Output, NumbersRightAlignedAndLineStartTracked) {
  ScriptedConsole s("");
  WriteNumber(s.console, 42, 5);
  WriteNumber(s.console, -3);
  WriteNumber(s.console, 123456, 3);
  EXPECT_FALSE(s.console.atLineStart);
  WriteLineEnd(s.console);
  EXPECT_TRUE(s.console.atLineStart);
  WriteNumber(s.console, -7, 100);  // a field never grows past MaxNumberField
  EXPECT_EQ(s.out.str(), "   42-3123456\n" + std::string(MaxNumberField - 2, ' ') + "-7");
}

TEST(Output, HundredthsHaveTwoDecimals) {
  const struct {
    long long hundredths;
    const char* text;
  } cases[] = {
      {0, "0.00"},     {7, "0.07"},   {50, "0.50"},    {593, "5.93"},
      {1000, "10.00"}, {-7, "-0.07"}, {-150, "-1.50"}, {LLONG_MIN, "-92233720368547758.08"}};
  for (const auto& c : cases) EXPECT_EQ(TextOf(HundredthsText(c.hundredths)), c.text);
}

TEST(Output, FailedWriteIsFatal) {
  ScriptedConsole s;
  s.out.setstate(std::ios::badbit);
  EXPECT_EQ(ExitCodeOf([&] { Write(s.console, "x"); }), ExitFatal);
}

// Input as a terminal gives it: the typed lines, then one end of input (one
// Ctrl-D), and then, were it read again, what is typed afterwards.
class TerminalInput : public std::streambuf {
 public:
  TerminalInput(std::string typed, std::string typedAfterTheEnd)
      : typed_(std::move(typed)), typedAfterTheEnd_(std::move(typedAfterTheEnd)) {
    setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
  }
  int ReadsAfterTheEnd() const { return readsAfterTheEnd_; }

 protected:
  int_type underflow() override {
    if (!endGiven_) {
      endGiven_ = true;
      return traits_type::eof();
    }
    ++readsAfterTheEnd_;
    if (typedAfterTheEnd_.empty()) return traits_type::eof();
    after_.swap(typedAfterTheEnd_);
    setg(after_.data(), after_.data(), after_.data() + after_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string typed_;
  std::string typedAfterTheEnd_;
  std::string after_;
  bool endGiven_ = false;
  int readsAfterTheEnd_ = 0;
};

// Once the input has reported its end it is never read again, so a second
// Ctrl-D is never waited for and what is typed after the first one is never
// taken as an answer: every later answer is the answer of ended input.
TEST(EndedInput, IsNeverReadAgain) {
  struct Case {
    const char* name;
    std::function<void(Console&)> answer;  // the answer asked once the input ended
  };
  const Case cases[] = {
      {"a character answer gives none",
       [](Console& console) { EXPECT_EQ(ReadAnswerCharacter(console), -1); }},
      {"a number answer gives 0",
       [](Console& console) { EXPECT_EQ(ReadNumberAnswer(console), 0); }},
      {"a text answer gives the empty text",
       [](Console& console) {
         std::string line = "x";
         EXPECT_FALSE(ReadAnswerLine(console, line));
         EXPECT_EQ(line, "");
       }},
  };
  for (const Case& c : cases) {
    for (const char* typed : {"s\n", "s"}) {  // the last line with or without its line end
      TerminalInput terminal(typed, "7\nq\n");
      std::istream in(&terminal);
      std::ostringstream out;
      Console console{in, out};
      EXPECT_EQ(ReadAnswerCharacter(console), 's') << c.name;
      c.answer(console);
      EXPECT_TRUE(console.inputEnded) << c.name;
      c.answer(console);
      EXPECT_EQ(terminal.ReadsAfterTheEnd(), 0) << c.name << ", typed " << typed;
    }
  }
}

// A console that wraps at 80 columns breaks a line where an 80-column
// terminal would: before the character that would stand in column 81, never
// after a line of exactly 80, however the text is split into writes.
TEST(Output, WrappingConsoleBreaksLinesAtItsLastColumn) {
  const std::string row(80, 'r');
  struct Case {
    const char* name;
    std::vector<std::string> writes;
    std::string wrapped;
  };
  const Case cases[] = {
      {"a full line and its line end stay one line", {row + "\n", "next\n"}, row + "\nnext\n"},
      {"one character more goes on the next line", {row + "x\n"}, row + "\nx\n"},
      {"cells written one by one",
       {std::string(75, 'a'), "bbbbb", "ccccc", std::string(80, 'd'), "e"},
       std::string(75, 'a') + "bbbbb\nccccc" + std::string(75, 'd') + "\nddddde"},
      {"three rows in one write",
       {std::string(200, 'z')},
       std::string(80, 'z') + "\n" + std::string(80, 'z') + "\n" + std::string(40, 'z')},
      {"a line end starts the count again",
       {std::string(79, 'a') + "\n" + std::string(79, 'b')},
       std::string(79, 'a') + "\n" + std::string(79, 'b')},
      {"a tab moves to the next multiple of 8",
       {"\t" + std::string(73, 't'), "x"},
       "\t" + std::string(72, 't') + "\ntx"},
      // A wider terminal's own tab stop would take the next character past
      // the last column: blanks take it there instead.
      {"a tab from within the last eight columns is blanks up to the last one",
       {std::string(75, 'a') + "\tx", "y"},
       std::string(75, 'a') + "    x\ny"},
      {"a tab from column 73 is seven blanks",
       {std::string(72, 'a') + "\tx"},
       std::string(72, 'a') + std::string(7, ' ') + "x"},
      {"a tab from the last column is no blank at all",
       {std::string(79, 'a') + "\tx", "y"},
       std::string(79, 'a') + "x\ny"},
      {"a tab to column 72 stays a tab",
       {std::string(70, 'a') + "\tx"},
       std::string(70, 'a') + "\tx"},
      {"control characters take no column",
       {std::string(1, '\0') + row + "\x1b", "y"},
       std::string(1, '\0') + row + "\x1b\ny"},
  };
  for (const Case& c : cases) {
    for (const int columns : {0, 80}) {
      ScriptedConsole s("");
      s.console.wrapColumns = columns;
      std::string plain;
      for (const std::string& text : c.writes) {
        Write(s.console, text);
        plain += text;
      }
      EXPECT_EQ(s.out.str(), columns == 0 ? plain : c.wrapped) << c.name << ", " << columns;
    }
  }
}

// On a terminal that shows the answers as typed, the line end typed after an
// answer starts a new line on the screen; answers that are not shown (input
// from a file) leave the prompts on one line, as the output has them.
TEST(Output, LineEndOfAShownAnswerStartsTheCountAgain) {
  const std::string prompt(50, 'p');
  for (const bool echoed : {true, false}) {
    ScriptedConsole s("7\n");
    s.console.wrapColumns = 80;
    s.console.answersEchoed = echoed;
    Write(s.console, prompt);
    EXPECT_EQ(ReadNumberAnswer(s.console), 7);
    Write(s.console, prompt);
    EXPECT_EQ(s.out.str(), echoed ? prompt + prompt
                                  : prompt + std::string(30, 'p') + "\n" + std::string(20, 'p'))
        << echoed;
  }
}

TEST(SharedQuestions, YesOnlyForALeadingYOrLowerCaseY) {
  struct Case {
    const char* typed;
    bool yes;
  };
  for (const Case& c :
       {Case{"y\n", true}, Case{"Y\n", true}, Case{"yes\n", true}, Case{"Yikes\n", true},
        Case{"n\n", false}, Case{"N\n", false}, Case{" y\n", false}, Case{"1\n", false},
        Case{"\n", false}, Case{"", false}}) {
    ScriptedConsole s(c.typed);
    EXPECT_EQ(AskYesNo(s.console, "Again? "), c.yes) << c.typed;
    EXPECT_EQ(s.out.str(), "Again? ");
  }
}

TEST(SharedQuestions, AskSectorRepeatsItsPromptUntilInRange) {
  ScriptedConsole s("-1\n1001\n99999999999999999999\n\n 500 \n12 34\n0\n");
  EXPECT_EQ(AskSector(s.console, 1000), 500);
  const std::string prompt = "Sector? [0 to abort]  ";
  EXPECT_EQ(s.out.str(), prompt + prompt + prompt + prompt);
  EXPECT_EQ(AskSector(s.console, 1000), 12);
  EXPECT_EQ(AskSector(s.console, 1000), 0);
}

TEST(SharedQuestions, UpperCaseLetterChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(UpperCaseLetter('a'), 'A');
  EXPECT_EQ(UpperCaseLetter('z'), 'Z');
  for (int c : {int{'A'}, int{'Z'}, int{'1'}, int{' '}, int{'{'}, int{'`'}, 0xE9, -1})
    EXPECT_EQ(UpperCaseLetter(c), c);
}

}  // namespace
}  // namespace halcyra
