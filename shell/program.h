// The whole program as one call: start-up, the menu loop and every way the
// program ends, with the console passed in.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace halcyra {

// Runs Halcyra with the command-line arguments (the program name left out),
// reading answers from in and writing to out; error reports go to err when
// out cannot take them. Returns the exit code.
int RunProgram(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace halcyra
