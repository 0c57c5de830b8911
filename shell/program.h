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
  bool present = false;        // out shows on a terminal
  int columns = 0;             // the width of that terminal; 0 for none or unknown
  bool echoesAnswers = false;  // the answers are typed on that terminal, which shows them
  bool utf8 = false;           // that terminal's locale writes characters in UTF-8
};

// Runs Halcyra with the command-line arguments (the program name left out),
// reading answers from in and writing to out; error reports go to err when
// out cannot take them. On a terminal wider than the reports' 80 columns,
// lines are broken where an 80-column console would break them. On any
// terminal each control character of text (of the database, a typed name) is
// shown as '?', and an input that ends mid-line leaves the line ended, so
// what comes after starts on a line of its own. Elsewhere the output is the
// same whatever the terminal. Returns the exit code;
// running out of memory is a fatal error like the others.
int RunProgram(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
               std::ostream& err, const Terminal& terminal = {});

}  // namespace halcyra
