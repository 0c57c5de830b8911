#include <iostream>
#include <string>
#include <vector>

#include "chart/chart_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return halcyra::RunChart(arguments, std::cout, std::cerr);
}
