// The built program on a real terminal (a pseudo-terminal): one Ctrl-D ends
// the input at any prompt exactly as the end of a pipe does, and on a
// terminal wider than 80 columns the screen shows what an 80-column one
// shows.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <utmp.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/scratch_folder_fixture.h"
#include "shell/built_program_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ProcessEnd;

struct TerminalRun {
  pid_t pid = -1;
  int terminal = -1;  // the terminal's other side: what is typed, and what it shows
  std::string shown;  // what it has shown so far
};

// Starts the built program on a new terminal of the given width (0: a
// terminal that gives no width), which shows the answers as they are typed
// or not.
TerminalRun StartOnTerminal(const std::vector<std::string>& arguments, int columns, bool echo) {
  std::vector<std::string> words = {testing::BuiltProgram};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  TerminalRun run;
  int program = -1;
  if (::openpty(&run.terminal, &program, nullptr, nullptr, columns > 0 ? &size : nullptr) != 0) {
    return run;
  }
  // Set before anything is typed, so nothing typed is shown when it should not be.
  termios modes{};
  ::tcgetattr(program, &modes);
  if (!echo) modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(program, TCSANOW, &modes);
  run.pid = ::fork();
  if (run.pid == 0) {
    ::close(run.terminal);
    ::login_tty(program);
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(program);
  return run;
}

// The program's own bytes in what a terminal showed: the terminal turns
// each line end into a carriage return and a line end.
std::string ProgramBytes(const std::string& shown) {
  std::string bytes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') continue;
    bytes.push_back(shown[i]);
  }
  return bytes;
}

// Reads what the terminal shows until it shows text (line ends aside) after
// what it showed from `from` on, or until the program has ended; returns
// where that text ends, or npos.
std::size_t ShowUntil(TerminalRun& run, std::size_t& from, std::string_view text,
                      std::chrono::seconds limit = 60s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::string
        flat;  // what was shown from `from`, without line ends, and where each character was
    std::vector<std::size_t> at;
    for (std::size_t i = from; i < run.shown.size(); ++i) {
      if (run.shown[i] == '\r' || run.shown[i] == '\n') continue;
      flat.push_back(run.shown[i]);
      at.push_back(i);
    }
    const std::size_t found = flat.find(text);
    if (found != std::string::npos) {
      from = at[found + text.size() - 1] + 1;
      return from;
    }
    if (std::chrono::steady_clock::now() > deadline) return std::string::npos;
    bool ended = false;
    run.shown += testing::ReadAvailable(run.terminal, 10ms, ended);
    if (ended) return std::string::npos;  // the program ended (EIO once its side is closed)
  }
}

void Type(const TerminalRun& run, std::string_view text) {
  ASSERT_EQ(::write(run.terminal, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Reads the rest of what the terminal shows and waits for the program's end.
ProcessEnd Finish(TerminalRun& run, std::chrono::seconds limit) {
  run.shown += testing::ReadToEnd(run.terminal, limit);
  const ProcessEnd end = testing::WaitForEnd(run.pid, limit);
  ::close(run.terminal);
  return end;
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(HALCYRA_SOURCE_DIR) / "examples" / "sample.txt", "universe.txt");
  }
  testing::ScratchFolder scratch_;
};

// One Ctrl-D at a prompt is the end of the input there: the run goes on as it
// goes on when a pipe ends at that prompt, byte for byte, and ends at once,
// with no second Ctrl-D waited for.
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

    TerminalRun run = StartOnTerminal(c.arguments, 80, false);
    ASSERT_GT(run.pid, 0);
    Type(run, c.typed);
    std::size_t from = 0;
    ASSERT_NE(ShowUntil(run, from, c.prompt), std::string::npos) << c.name << "\n" << run.shown;
    Type(run, "\x04");
    const ProcessEnd end = Finish(run, 5s);
    EXPECT_FALSE(end.hung) << c.name << ": still waiting after one Ctrl-D";
    EXPECT_TRUE(end.exited) << c.name;
    EXPECT_EQ(end.code, pipe.end.code) << c.name;
    EXPECT_EQ(ProgramBytes(run.shown), pipe.output) << c.name;
    EXPECT_FALSE(fs::exists("traffic.txt")) << c.name;
  }
}

// The screen of a terminal of the given width after it has shown bytes: a
// full line wraps when the next character comes, a carriage return goes to
// the line's start, a line feed down one line.
std::vector<std::string> Screen(const std::string& bytes, int columns) {
  std::vector<std::string> lines(1);
  std::size_t row = 0;
  int column = 0;
  for (const char c : bytes) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      if (++row == lines.size()) lines.emplace_back();
    } else {
      if (column == columns) {
        column = 0;
        if (++row == lines.size()) lines.emplace_back();
      }
      std::string& line = lines[row];
      if (line.size() <= static_cast<std::size_t>(column)) line.resize(column + 1, ' ');
      line[column++] = c;
    }
  }
  return lines;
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

std::string ShownOnTerminal(int columns, bool echo) {
  TerminalRun run = StartOnTerminal({"universe.txt"}, columns, echo);
  std::size_t from = 0;
  for (const auto& [question, answer] : WrappedReports) {
    if (ShowUntil(run, from, question) == std::string::npos) {
      ADD_FAILURE() << "no " << question << " on " << columns << " columns:\n" << run.shown;
      break;
    }
    Type(run, answer);
  }
  const ProcessEnd end = Finish(run, 60s);
  EXPECT_TRUE(end.exited && end.code == 0) << columns << " columns";
  return run.shown;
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

}  // namespace
}  // namespace halcyra
