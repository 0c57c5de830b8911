// The built halcyra-chart on a real terminal (a pseudo-terminal): on one
// wider than 80 columns its long lines break where an 80-column console
// breaks them; on narrower ones, and on a pipe, its bytes are its own.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"
#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

using namespace std::chrono_literals;

// Runs the built halcyra-chart on a new terminal of the given width (0: a
// terminal that gives no width); returns what the terminal showed, each
// carriage return before a line end taken out.
std::string ShownOnTerminal(const std::vector<std::string>& arguments, int columns) {
  std::vector<std::string> words = {HALCYRA_CHART_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, columns > 0 ? &size : nullptr);
  if (pid == 0) {
    ::execv(argv[0], argv.data());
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

}  // namespace
}  // namespace halcyra
