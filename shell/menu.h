// The one-letter menu and the questions every analysis shares.
#pragma once

#include <string>
#include <string_view>

#include "shell/console.h"
#include "shell/program_state.h"
#include "universe/universe.h"

namespace halcyra {

// Returns the upper-case letter for a lower-case one, every other
// character unchanged.
int UpperCaseLetter(int c);

// Writes the menu: an empty line, the six item lines, an empty line.
void ShowMenu(Console& console);

// Writes the choice prompt with dataFileName and returns the upper-cased
// first character of the answer line (-1 when there is none).
int ReadMenuChoice(Console& console, const std::string& dataFileName);

// Writes prompt and returns whether the answer line begins with Y or y.
bool AskYesNo(Console& console, std::string_view prompt);

// Asks "Sector? [0 to abort]  " until the answer is 0..MaxSector and
// returns it; 0 means the user gives up.
SectorNumber AskSector(Console& console);

// Runs the menu loop until Q (or the end of the input) and runs the
// analysis of each letter chosen.
void RunMenu(Console& console, ProgramState& state);

}  // namespace halcyra
