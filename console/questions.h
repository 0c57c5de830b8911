// The questions every part of the program asks the same way: yes or no, and
// a sector number.
#pragma once

#include <cstdint>
#include <string_view>

namespace halcyra {

struct Console;

// Returns the upper-case letter for a lower-case one, every other
// character unchanged.
int UpperCaseLetter(int c);

// Writes prompt and returns whether the answer line begins with Y or y.
bool AskYesNo(Console& console, std::string_view prompt);

// Asks "Sector? [0 to abort]  " until the answer is 0..highestSector and
// returns it; 0 means the user gives up.
std::int16_t AskSector(Console& console, int highestSector);

}  // namespace halcyra
