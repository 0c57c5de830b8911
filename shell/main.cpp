#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_text.h"
#include "shell/program.h"

namespace {

// What standard output's terminal is, read once at the start: whether there
// is one, its width, whether the answers are typed on it and shown as typed,
// and whether its locale is UTF-8.
halcyra::Terminal ConsoleTerminal() {
  halcyra::Terminal terminal;
  if (!::isatty(STDOUT_FILENO)) return terminal;
  terminal.present = true;
  terminal.utf8 = halcyra::EnvironmentLocaleIsUtf8();
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return terminal;
  terminal.columns = size.ws_col;
  struct stat input {};
  struct stat output {};
  termios modes{};
  terminal.echoesAnswers = ::isatty(STDIN_FILENO) && ::fstat(STDIN_FILENO, &input) == 0 &&
                           ::fstat(STDOUT_FILENO, &output) == 0 &&
                           input.st_rdev == output.st_rdev &&
                           ::tcgetattr(STDIN_FILENO, &modes) == 0 && (modes.c_lflag & ECHO) != 0;
  return terminal;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return halcyra::RunProgram(arguments, std::cin, std::cout, std::cerr, ConsoleTerminal());
  } catch (const std::bad_alloc&) {
    // Memory ran out before the program could start (or while it reported).
    static constexpr char Report[] = "halcyra: out of memory\n";
    std::cout.flush();
    if (::write(STDOUT_FILENO, Report, sizeof Report - 1) < 0) {
      (void)!::write(STDERR_FILENO, Report, sizeof Report - 1);
    }
    return halcyra::ExitFatal;
  }
}
