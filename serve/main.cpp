#include <array>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_program.h"
#include "serve/serve_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::array<halcyra::ChartCommandAdder, 1> moreCommands{halcyra::AddServeCommand};
  try {
    return halcyra::RunChart(arguments, std::cout, std::cerr, moreCommands);
  } catch (const std::bad_alloc&) {
    // Nothing more can be had: the report is written without allocating.
    std::fputs("halcyra-chart: out of memory\n", stderr);
    return halcyra::ChartExitError;
  }
}
