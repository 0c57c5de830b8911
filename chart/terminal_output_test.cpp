// The built halcyra-chart on a real terminal (a pseudo-terminal): on one
// wider than 80 columns its long lines break where an 80-column console
// breaks them; on narrower ones, and on a pipe, its bytes are its own.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_fixture.h"
#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

using namespace std::chrono_literals;

// Runs the built halcyra-chart on a new terminal of the given width (0: a
// terminal that gives no width), in the locale named when one is (LC_ALL);
// returns what the terminal showed, each carriage return before a line end
// taken out.
std::string ShownOnTerminal(const std::vector<std::string>& arguments, int columns,
                            const char* locale = nullptr) {
  std::vector<std::string> words = {HALCYRA_CHART_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::string_view(*variable).starts_with("LC_ALL=")) continue;
    variables.emplace_back(*variable);
  }
  if (locale != nullptr) variables.push_back(std::string("LC_ALL=") + locale);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, columns > 0 ? &size : nullptr);
  if (pid == 0) {
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return {};
  }
  const std::string shown = testing::ReadToEnd(terminal, 60s);
  const testing::ProcessEnd end = testing::WaitForEnd(pid, 60s);
  ::close(terminal);
  EXPECT_TRUE(end.exited && end.code == 0) << shown;
  std::string bytes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') continue;
    bytes.push_back(shown[i]);
  }
  return bytes;
}

TEST(ChartOnTerminal, LongLinesBreakAtEightyColumnsOnAWideTerminal) {
  const std::string db = std::string(HALCYRA_TEST_UNIVERSES) + "/realistic-2.txt";
  const std::vector<std::string> inside = {"inside", db, "--border", "", "--inside", "1"};
  const std::string piped = testing::Chart(inside).out;
  const std::string lane =
      "The flood stopped at sector 560: it lies on a major space lane and cannot be controlled.";
  const std::size_t at = piped.find(lane);
  ASSERT_NE(at, std::string::npos) << piped;
  std::string wrapped = piped;
  wrapped.insert(at + 80, "\n");

  struct Case {
    int columns;
    const std::string& shown;
  };
  const Case cases[] = {{120, wrapped}, {81, wrapped}, {80, piped}, {60, piped}, {0, piped}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShownOnTerminal(inside, c.columns), c.shown) << c.columns << " columns";
  }
  // Help already fits: it is shown as it is.
  EXPECT_EQ(ShownOnTerminal({"course", "--help"}, 120), testing::Chart({"course", "--help"}).out);
}

// The line is broken at the 80th column the terminal shows, whatever the
// bytes: a UTF-8 character takes one column and is never cut, a tab whose
// stop lies past the last column reaches only to it, and a control
// character takes the column of the '?' shown for it.
TEST(ChartOnTerminal, WideTerminalBreaksNotesAtTheColumnsShown) {
  const testing::TemporaryFolder folder;
  const std::string db = (folder.Path() / "notes.txt").string();
  std::ofstream(db, std::ios::binary)
      << "::Corvantis Data file::\r\nSpace Dock: 0\r\n4\r\n"
         "    5 x\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 "
         "ending\r\n"
         "    6 a\tb\tcdefgh\r\n"
         "    7 \x1b"
         "123456789X\r\n"
         "    8 plain\r\n"
         "4\r\n5 1000 2000 3000 50 60 70\r\n6 1000 2000 3000 50 60 70\r\n"
         "7 1000 2000 3000 50 60 70\r\n8 1000 2000 3000 50 60 70\r\n"
         "Sector data starts here...\r\n5 1 6 1 5\r\n6 1 5 1 5\r\n7 1 8 1 5\r\n8 1 7 1 5\r\n";
  // The first 70 columns of each sector's description line.
  const auto line = [](int sector) {
    return "Sctr: " + std::to_string(sector) +
           "  port SBB F: 1000  50% O: 2000  60% E: 3000  70% has fighters ";
  };
  const std::string heading = "Sectors found, sectors that have a note containing \"\": 4\n";
  const std::vector<std::string> find = {"find", db, "--note", ""};

  const std::string wide = ShownOnTerminal(find, 120, "C.UTF-8");
  EXPECT_EQ(
      wide,
      heading + line(5) +
          "x\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\n ending "
          "dead end (1)\n" +
          line(6) + "a\tb      c\ndefgh dead end (1)\n" + line(7) + "?123456789\nX dead end (1)\n" +
          line(8) + "plain dead\n end (1)\n");

  // Where the locale is not UTF-8, each byte takes a column, as the menu
  // program counts them there.
  const std::string bytes = ShownOnTerminal(find, 120, "C");
  EXPECT_NE(bytes.find(line(5) + "x\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\n\xa9"), std::string::npos)
      << bytes;
}

}  // namespace
}  // namespace halcyra
