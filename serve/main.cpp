#include <unistd.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_diagnostic.h"
#include "chart/chart_help.h"
#include "chart/chart_program.h"
#include "chart/wrapped_output.h"
#include "console/terminal_text.h"
#include "serve/serve_command.h"

namespace {

// A standard stream, or on a terminal the same stream with each control
// character shown as '?': a database shared between players may hold any.
struct ShownStream {
  ShownStream(int fd, std::ostream& stream) : plain(stream) {
    if (!::isatty(fd)) return;
    filter.emplace(*stream.rdbuf());
    filtered.emplace(&*filter);
    filtered->flags(stream.flags());
  }
  std::ostream& Stream() { return filtered ? *filtered : plain; }

  std::ostream& plain;
  std::optional<halcyra::TerminalTextBuffer> filter;
  std::optional<std::ostream> filtered;
};

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::array<const halcyra::ChartCommand*, 1> moreCommands{&halcyra::ServeCommand};
  try {
    ShownStream shownErr(STDERR_FILENO, std::cerr);
    // A terminal narrower than the text's 80 columns, or of exactly 80,
    // wraps it itself; output to a file or a pipe is never wrapped. The
    // lines are broken after the control characters are shown as '?', as
    // the terminal is shown them.
    std::optional<halcyra::WrappedOutput> wrapped;
    if (halcyra::StandardOutputColumns() > static_cast<int>(halcyra::HelpColumns)) {
      wrapped.emplace(*std::cout.rdbuf(), static_cast<int>(halcyra::HelpColumns),
                      halcyra::EnvironmentLocaleIsUtf8());
    }
    std::streambuf& toOutput =
        wrapped ? static_cast<std::streambuf&>(*wrapped) : *std::cout.rdbuf();
    std::optional<halcyra::TerminalTextBuffer> shownOut;
    if (::isatty(STDOUT_FILENO)) shownOut.emplace(toOutput);
    std::ostream out(shownOut ? &*shownOut : &toOutput);
    return halcyra::RunChart(arguments, out, shownErr.Stream(), moreCommands);
  } catch (const std::bad_alloc&) {
    // Nothing more can be had: the report is written without allocating.
    std::fwrite(halcyra::ChartProgramName.data(), 1, halcyra::ChartProgramName.size(), stderr);
    std::fputs(": out of memory\n", stderr);
    return halcyra::ChartExitError;
  }
}
