#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_input.h"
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

// Writes "halcyra: out of memory" and a line end to descriptor without
// allocating; returns false when a write fails.
bool WriteOutOfMemory(int descriptor) {
  constexpr std::string_view Rest = ": out of memory\n";
  return ::write(descriptor, halcyra::ProgramName.data(), halcyra::ProgramName.size()) >= 0 &&
         ::write(descriptor, Rest.data(), Rest.size()) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Answers typed on a terminal are read as it hands them over, so that
    // one Ctrl-D after a partly typed answer ends the input.
    std::optional<halcyra::TerminalInputBuffer> typed;
    std::optional<std::istream> typedIn;
    if (::isatty(STDIN_FILENO)) {
      typed.emplace(STDIN_FILENO);
      typedIn.emplace(&*typed);
    }
    return halcyra::RunProgram(arguments, typedIn ? *typedIn : std::cin, std::cout, std::cerr,
                               ConsoleTerminal());
  } catch (const std::bad_alloc&) {
    // Memory ran out before the program could start (or while it reported).
    std::cout.flush();
    if (!WriteOutOfMemory(STDOUT_FILENO)) (void)WriteOutOfMemory(STDERR_FILENO);
    return halcyra::ExitFatal;
  }
}
