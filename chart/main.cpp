#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_diagnostic.h"
#include "chart/chart_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return halcyra::RunChart(arguments, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Nothing more can be had: the report is written without allocating.
    std::fwrite(halcyra::ChartProgramName.data(), 1, halcyra::ChartProgramName.size(), stderr);
    std::fputs(": out of memory\n", stderr);
    return halcyra::ChartExitError;
  }
}
