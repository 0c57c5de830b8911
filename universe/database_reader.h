// The reader of the database file: fills the universe from the file that a
// player keeps of what he has explored, reporting what it read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

struct Console;

// Opens and reads the database named dataFileName into universe, which has
// just been cleared; with an empty name it asks for one, and an empty answer
// leaves the universe empty. On return dataFileName holds the part of the
// name before its first "." (empty without one). A file that cannot be
// opened, a name longer than MaxTextLength, and a file that lacks the header
// line end the program in order after their message; a failed read and a
// file larger than MaxDatabaseBytes are fatal.
void LoadDatabase(Console& console, Universe& universe, std::string& dataFileName);

// Reads a whole database file's bytes into universe, just cleared, writing
// the reader's report lines; ends the program when the header line is not
// there.
void ReadDatabase(Console& console, Universe& universe, std::string_view bytes);

struct NoteSector {
  int number;    // the digits read, 0 when there were none
  bool noDigit;  // no digit came before the first other character
};

// Reads the sector number of a note line from its first five characters:
// blanks are passed over, digits accumulate, anything else ends the scan.
NoteSector ParseNoteSector(std::string_view line);

}  // namespace halcyra
