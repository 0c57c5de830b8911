#include "console/console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

TEST(Output, FailedWriteIsFatal) {
  ScriptedConsole s;
  s.out.setstate(std::ios::badbit);
  EXPECT_EQ(ExitCodeOf([&] { Write(s.console, "x"); }), ExitFatal);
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
