// The built program on a real terminal (a pseudo-terminal): one Ctrl-D ends
// the input at any prompt as the end of a pipe does, leaving the line ended,
// also after a partly typed answer; on a terminal wider than 80 columns the
// screen shows what an 80-column one shows; control characters of the
// database show as '?', in the console and in a report shown there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/console_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "shell/built_program_fixture.h"
#include "shell/terminal_run_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Finish;
using testing::ProcessEnd;
using testing::ProgramBytes;
using testing::Screen;
using testing::ShowUntil;
using testing::StartOnTerminal;
using testing::TerminalRun;
using testing::Type;

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(HALCYRA_SOURCE_DIR) / "examples" / "sample.txt", "universe.txt");
  }
  testing::ScratchFolder scratch_;
};

// One Ctrl-D at a prompt is the end of the input there: the run goes on as it
// goes on when a pipe ends at that prompt, byte for byte, and ends at once,
// with no second Ctrl-D waited for. The terminal's last line is then ended,
// so the shell's prompt starts on a line of its own; the pipe gets no such
// line end.
TEST_F(TerminalTest, OneCtrlDActsAsTheEndOfAPipe) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string typed;   // the lines typed before
    std::string prompt;  // the prompt at which Ctrl-D is typed
  };
  const Case cases[] = {
      {"at the menu", {"universe.txt"}, "", "Your choice?  "},
      {"at the stellar dispersion sector",
       {"universe.txt"},
       "s\n",
       "Stellar dispersion from what sector? "},
      {"at a yes-or-no question", {"universe.txt"}, "t\n", "Try some other time? "},
      {"at the report file name", {"universe.txt"}, "t\nn\n2\ny\ny\n", "[traffic.txt]  "},
      {"at the database name", {}, "", "Name of data file?  "},
  };
  for (const Case& c : cases) {
    testing::ProgramOptions piped;
    piped.arguments = c.arguments;
    piped.input = c.typed;
    const testing::FinishedRun pipe = testing::RunProgramToEnd(piped);
    ASSERT_TRUE(pipe.end.exited) << c.name;

    TerminalRun run = StartOnTerminal({.arguments = c.arguments});
    ASSERT_GT(run.pid, 0);
    Type(run, c.typed);
    std::size_t from = 0;
    ASSERT_NE(ShowUntil(run, from, c.prompt), std::string::npos) << c.name << "\n" << run.shown;
    Type(run, "\x04");
    const ProcessEnd end = Finish(run, 5s);
    EXPECT_FALSE(end.hung) << c.name << ": still waiting after one Ctrl-D";
    EXPECT_TRUE(end.exited) << c.name;
    EXPECT_EQ(end.code, pipe.end.code) << c.name;
    ASSERT_FALSE(pipe.output.empty()) << c.name;
    EXPECT_NE(pipe.output.back(), '\n') << c.name << ": the input ended mid-line";
    EXPECT_EQ(ProgramBytes(run.shown), pipe.output + "\n") << c.name;
    EXPECT_FALSE(fs::exists("traffic.txt")) << c.name;
  }
}

// Every report whose cells rely on the console's wrapping, answered as a
// player answers: each answer typed once its question shows.
const std::vector<std::pair<std::string, std::string>> WrappedReports = {
    {"Your choice?  ", "d\n"},
    {"(0 to exit) ", "0\n"},
    {"Your choice?  ", "b\n"},
    {"(1-8)? ", "1\n"},
    {"Your choice?  ", "c\n"},
    {"Sector? [0 to abort]  ", "0\n"},
    {"Sector? [0 to abort]  ", "5\n"},
    {"Stop? ", "n\n"},
    {"Stop? ", "n\n"},
    {"Stop? ", "n\n"},
    {"Stop? ", "n\n"},
    {"Stop? ", "n\n"},
    {"Again? ", "n\n"},
    {"Your choice?  ", "t\n"},
    {"Try some other time? ", "n\n"},
    {"(2)?", "1\n"},
    {"Log to disk? ", "n\n"},
    {"Short report? ", "y\n"},
    {"more?", "n\n"},
    {"Your choice?  ", "q\n"},
};

// What the terminal shows of a run in which each answer is typed once its
// question shows.
std::string ShownOnTerminal(const testing::TerminalOptions& options,
                            const std::vector<std::pair<std::string, std::string>>& dialogue) {
  TerminalRun run = StartOnTerminal(options);
  std::size_t from = 0;
  for (const auto& [question, answer] : dialogue) {
    if (ShowUntil(run, from, question) == std::string::npos) {
      ADD_FAILURE() << "no " << question << " on " << options.columns << " columns:\n" << run.shown;
      break;
    }
    Type(run, answer);
  }
  const ProcessEnd end = Finish(run, 60s);
  EXPECT_TRUE(end.exited && end.code == 0) << options.columns << " columns";
  return run.shown;
}

std::string ShownOnTerminal(int columns, bool echo) {
  return ShownOnTerminal({.arguments = {"universe.txt"}, .columns = columns, .echo = echo},
                         WrappedReports);
}

// A terminal wider than 80 columns shows the screen of an 80-column one,
// answers typed on it or not; one of 80 columns or fewer, or one that gives
// no width, gets the very bytes of an 80-column one.
TEST_F(TerminalTest, WideTerminalShowsTheScreenOfAnEightyColumnOne) {
  for (const bool echo : {true, false}) {
    const std::string eighty = ShownOnTerminal(80, echo);
    const std::vector<std::string> screen = Screen(eighty, 80);
    for (const int columns : {120, 200}) {
      EXPECT_EQ(Screen(ShownOnTerminal(columns, echo), columns), screen)
          << columns << " columns, echo " << echo;
    }
    for (const int columns : {0, 40, 79}) {
      EXPECT_EQ(ShownOnTerminal(columns, echo), eighty) << columns << " columns, echo " << echo;
    }
  }
}

// Ten sectors whose lines in the long traffic listing run past column 80,
// each ending in a note with tabs and two-byte letters that stand a column
// further on than in the line before: a tab that starts before the last
// column stops there, and a letter of two bytes takes one column or two.
std::string UniverseWithNotesAcrossTheLastColumn() {
  constexpr int Sectors = 10;
  std::string text = "::Corvantis Data file::\nSpace Dock: 1\n" + std::to_string(Sectors) + "\n";
  for (int s = 1; s <= Sectors; ++s) {
    const std::string number = std::to_string(s);
    text += std::string(5 - number.size(), ' ') + number + " " + std::string(s - 1, 'n') +
            "\tb\xc3\xa9"
            "c\t\xc3\xbc" +
            std::string(30, 'z') + "\n";
  }
  text += std::to_string(Sectors) + "\n";
  for (int s = 1; s <= Sectors; ++s) text += std::to_string(s) + " 2100 1800 950\n";
  text += "Sector data starts here...\n";
  for (int s = 1; s <= Sectors; ++s) {
    text += std::to_string(s) + " 2 " + std::to_string(s % Sectors + 1) + " " +
            std::to_string((s + Sectors - 2) % Sectors + 1) + " 0 1\n";
  }
  return text;
}

// The long listing of every sector, with the notes.
const std::vector<std::pair<std::string, std::string>> LongListing = {
    {"Your choice?  ", "t\n"}, {"Try some other time? ", "n\n"}, {"(2)?", "2\n"},
    {"Log to disk? ", "n\n"},  {"Short report? ", "n\n"},        {"Your choice?  ", "q\n"},
};

// Where the terminal's locale is UTF-8 a letter of several bytes takes one
// column, elsewhere each byte does; either way a terminal wider than 80
// columns shows the screen of an 80-column one, each character in its
// column, also after a tab that an 80-column terminal stops at its last
// column (the wider one's own tab stop lies further on).
TEST_F(TerminalTest, WideTerminalBreaksTabsAndLettersAsAnEightyColumnOne) {
  testing::WriteFileBytes("notes.txt", UniverseWithNotesAcrossTheLastColumn());
  for (const bool utf8 : {true, false}) {
    testing::TerminalOptions options{.arguments = {"notes.txt"},
                                     .environment = {utf8 ? "LC_ALL=C.UTF-8" : "LC_ALL=C"}};
    const std::string eighty = ShownOnTerminal(options, LongListing);
    ASSERT_NE(eighty.find("\t\xc3\xbc"), std::string::npos) << "no note shown:\n" << eighty;
    options.columns = 120;
    EXPECT_EQ(Screen(ShownOnTerminal(options, LongListing), 120, utf8), Screen(eighty, 80, utf8))
        << (utf8 ? "UTF-8" : "C") << " locale";
  }
}

// Notes that would set the window's title, clear the screen and recolour it
// show on the terminal with each control character as '?', letters of
// other alphabets as they are; a pipe gets the database's very bytes.
TEST_F(TerminalTest, ControlCharactersOfTheDatabaseShowAsQuestionMarks) {
  testing::WriteFileBytes("notes.txt", testing::UniverseWithControlsInNotes());
  std::string typed;
  for (const auto& [question, answer] : LongListing) typed += answer;
  testing::ProgramOptions piped;
  piped.arguments = {"notes.txt"};
  piped.input = typed;
  const testing::FinishedRun pipe = testing::RunProgramToEnd(piped);
  EXPECT_NE(pipe.output.find(testing::ControlNote), std::string::npos) << pipe.output;
  EXPECT_NE(pipe.output.find(testing::ControlNoteLine), std::string::npos) << pipe.output;

  const std::string shown = ShownOnTerminal({.arguments = {"notes.txt"}}, LongListing);
  EXPECT_NE(shown.find(testing::ControlNoteShown), std::string::npos) << shown;
  EXPECT_NE(shown.find(testing::ControlNoteLineShown), std::string::npos) << shown;
  EXPECT_EQ(testing::FirstControlCharacter(shown), std::string::npos) << shown;
}

// Ctrl-D after a partly typed answer, on a terminal that shows what is
// typed: the answer is taken and the input ends there, as a pipe that ends
// without a line end, with no second Ctrl-D waited for. The program ends the
// line the terminal left open after the answer, so that what follows (the
// shell's prompt too) starts on a line of its own; the count of columns
// starts again there, so a terminal wider than 80 columns still shows the
// screen of an 80-column one.
TEST_F(TerminalTest, CtrlDAfterAPartlyTypedAnswerEndsTheInputThere) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> dialogue;  // answered in full
    std::string prompt;  // the prompt of the answer ended by Ctrl-D
    std::string partly;  // what is typed there before Ctrl-D
  };
  const Case cases[] = {
      {"q at the menu", {}, "Your choice?  ", "q"},
      {"a sector number",
       {{"Your choice?  ", "s\n"}},
       "Stellar dispersion from what sector? ",
       "1"},
      {"a yes-or-no answer", {{"Your choice?  ", "t\n"}}, "Try some other time? ", "n"},
      {"the report file name",
       {{"Your choice?  ", "t\n"},
        {"Try some other time? ", "n\n"},
        {"(2)?", "1\n"},
        {"Log to disk? ", "y\n"},
        {"Short report? ", "y\n"}},
       "[traffic.txt]  ",
       "typed.txt"},
      // The next prompt follows on the same line: 22 columns and 61 more
      // would break after 80 were the columns counted on.
      {"a border sector",
       {{"Your choice?  ", "c\n"}, {"Sector? [0 to abort]  ", "5\n"}},
       "Sector? [0 to abort]  ",
       "7"},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (const auto& [question, answer] : c.dialogue) typed += answer;
    testing::ProgramOptions piped;
    piped.arguments = {"universe.txt"};
    piped.input = typed + c.partly;
    const testing::FinishedRun pipe = testing::RunProgramToEnd(piped);
    ASSERT_TRUE(pipe.end.exited) << c.name;
    const bool reportWritten = fs::exists("typed.txt");
    fs::remove("typed.txt");
    // What the terminal shows: the pipe's output with each answer shown
    // after its prompt, and the line ends the program adds.
    std::string expected = pipe.output;
    std::size_t at = 0;
    const auto showAnswer = [&](const std::string& prompt, const std::string& answer) {
      at = expected.find(prompt, at);
      ASSERT_NE(at, std::string::npos) << c.name << ": no " << prompt;
      at += prompt.size();
      expected.insert(at, answer);
      at += answer.size();
    };
    for (const auto& [question, answer] : c.dialogue) showAnswer(question, answer);
    showAnswer(c.prompt, c.partly + "\n");
    if (expected.back() != '\n') expected += '\n';

    std::vector<std::string> screens;
    for (const int columns : {80, 120}) {
      TerminalRun run =
          StartOnTerminal({.arguments = {"universe.txt"}, .columns = columns, .echo = true});
      ASSERT_GT(run.pid, 0);
      std::size_t from = 0;
      for (const auto& [question, answer] : c.dialogue) {
        ASSERT_NE(ShowUntil(run, from, question), std::string::npos) << c.name << run.shown;
        Type(run, answer);
      }
      ASSERT_NE(ShowUntil(run, from, c.prompt), std::string::npos) << c.name << run.shown;
      Type(run, c.partly + "\x04");
      const ProcessEnd end = Finish(run, 10s);
      EXPECT_FALSE(end.hung) << c.name << ", " << columns << " columns: still waiting";
      EXPECT_TRUE(end.exited) << c.name;
      EXPECT_EQ(end.code, pipe.end.code) << c.name;
      if (columns == 80) {
        EXPECT_EQ(ProgramBytes(run.shown), expected) << c.name;
      }
      const std::vector<std::string> screen = Screen(run.shown, columns);
      screens.push_back(::testing::PrintToString(screen));
      EXPECT_EQ(fs::exists("typed.txt"), reportWritten) << c.name;
      fs::remove("typed.txt");
    }
    EXPECT_EQ(screens[1], screens[0]) << c.name << ": 120 columns against 80";
  }
}

// A report named after the terminal (the console's own standard output, or
// /dev/tty) comes whole once complete, after the console's listing, and
// shows each control character of the database's notes as '?', as the
// console does; a report to a file keeps the very bytes.
TEST_F(TerminalTest, ReportShownOnTheTerminalIsFilteredAndWhole) {
  testing::WriteFileBytes("notes.txt", testing::UniverseWithControlsInNotes());
  const auto dialogue = [](const std::string& name, bool exists) {
    std::vector<std::pair<std::string, std::string>> answers = {
        {"Your choice?  ", "t\n"}, {"Try some other time? ", "n\n"},
        {"(2)?", "2\n"},           {"Log to disk? ", "y\n"},
        {"Short report? ", "n\n"}, {"[traffic.txt]  ", name + "\n"},
    };
    if (exists) answers.push_back({"Overwrite? ", "y\n"});
    answers.push_back({"Your choice?  ", "q\n"});
    return answers;
  };
  ShownOnTerminal({.arguments = {"notes.txt"}}, dialogue("report.txt", false));
  const std::string report = testing::ReadFileBytes("report.txt");
  ASSERT_NE(report.find(testing::ControlNote), std::string::npos) << report;
  // The terminal turns each line end into a carriage return and a line end.
  std::string shownReport;
  for (const char c : TerminalText(report)) {
    if (c == '\n') shownReport += '\r';
    shownReport += c;
  }
  for (const char* name : {"/dev/tty", "/dev/stdout"}) {
    const std::string shown = ShownOnTerminal({.arguments = {"notes.txt"}}, dialogue(name, true));
    EXPECT_EQ(testing::FirstControlCharacter(shown), std::string::npos) << name << "\n" << shown;
    const std::size_t reportAt = shown.find(shownReport);
    ASSERT_NE(reportAt, std::string::npos) << name << ": no whole report\n" << shown;
    // The console's listing stands before it, the menu after it.
    EXPECT_NE(shown.rfind(testing::ControlNoteShown, reportAt), std::string::npos) << name;
    EXPECT_TRUE(
        shown.substr(reportAt + shownReport.size()).starts_with("(notes) [C, D, Q, S, T, B]"))
        << name;
  }
}

}  // namespace
}  // namespace halcyra
