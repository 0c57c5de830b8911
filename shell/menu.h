// The one-letter menu and its loop.
#pragma once

#include <string>

#include "shell/program_state.h"

namespace halcyra {

struct Console;

// Writes the menu: an empty line, the six item lines, an empty line.
void ShowMenu(Console& console);

// Writes the choice prompt with dataFileName and returns the upper-cased
// first character of the answer line (-1 when there is none).
int ReadMenuChoice(Console& console, const std::string& dataFileName);

// Runs the menu loop until Q (or the end of the input) and runs the
// analysis of each letter chosen.
void RunMenu(Console& console, ProgramState& state);

}  // namespace halcyra
