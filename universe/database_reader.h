// The reader of the database file: fills the universe from the file that a
// player keeps of what he has explored, reporting what it read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

struct Console;
class ReaderNotes;

// Opens and reads the database named dataFileName into universe, which has
// just been cleared; with an empty name it asks for one, and an empty answer
// leaves the universe empty. On return dataFileName holds the part of the
// name before its first "." (empty without one). A file that cannot be
// opened, a name longer than MaxTextLength, and a file that lacks the header
// line end the program in order after their message; a failed read and a
// file larger than MaxDatabaseBytes are fatal.
void LoadDatabase(Console& console, Universe& universe, std::string& dataFileName);

// What became of reading a database's bytes.
enum class DatabaseOutcome {
  Read,          // the universe holds what the file gave
  NoHeaderLine,  // not a database: the first line is not the header line
  Damaged,       // a field that is no number, or out of range, stopped the read
};

struct DatabaseRead {
  DatabaseOutcome outcome;
  int line = 0;         // Damaged: the line of the field, counting from 1
  std::string message;  // Damaged: "not a number in the database file at line 7"
  // The highest sector number the file names, up to where the reading
  // ended, refused or not: the Star Dock, a note's or a port's sector, a
  // sector line's sector or one of its warps. 0 when it names none.
  int highestSector = 0;
};

// Reads a whole database file's bytes into universe, just cleared, telling
// notes the report of each section and every warning in the order of the
// file, and returns what happened. A damaged file leaves what was read
// before the damage in universe, its warps not indexed.
DatabaseRead ReadDatabase(ReaderNotes& notes, Universe& universe, std::string_view bytes);

// Reads as above, writing the report and the warnings on the console as the
// dialogue does; a file without the header line writes "This is not a
// corvantis database file!" and ends the program in order, a damaged one is
// fatal.
void ReadDatabase(Console& console, Universe& universe, std::string_view bytes);

struct NoteSector {
  int number;    // the digits read, 0 when there were none
  bool noDigit;  // no digit came before the first other character
};

// Reads the sector number of a note line from its first five characters:
// blanks are passed over, digits accumulate, anything else ends the scan.
NoteSector ParseNoteSector(std::string_view line);

}  // namespace halcyra
