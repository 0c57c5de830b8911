#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_program.h"
#include "console/terminal_text.h"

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
  try {
    ShownStream out(STDOUT_FILENO, std::cout);
    ShownStream err(STDERR_FILENO, std::cerr);
    return halcyra::RunChart(arguments, out.Stream(), err.Stream());
  } catch (const std::bad_alloc&) {
    // Nothing more can be had: the report is written without allocating.
    std::fputs("halcyra-chart: out of memory\n", stderr);
    return halcyra::ChartExitError;
  }
}
