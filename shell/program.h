// The whole program as one call: start-up, the menu loop and every way the
// program ends, with the console passed in.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace halcyra {

// The program's name, which begins its one-line error reports.
inline constexpr std::string_view ProgramName = "halcyra";

// What the program knows of the terminal its console is shown on.
struct Terminal {
  int columns = 0;             // the width of the terminal that out shows on; 0 for none
  bool echoesAnswers = false;  // the answers are typed on that terminal, which shows them
};

// Runs Halcyra with the command-line arguments (the program name left out),
// reading answers from in and writing to out; error reports go to err when
// out cannot take them. On a terminal wider than the reports' 80 columns,
// lines are broken where an 80-column console would break them; elsewhere
// the output is the same whatever the terminal. Returns the exit code;
// running out of memory is a fatal error like the others.
int RunProgram(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
               std::ostream& err, const Terminal& terminal = {});

}  // namespace halcyra
