// A universe made by merging or importing, written as a database file the
// way export writes one, and read back as both programs read it.
#pragma once

#include <string>

#include "files/replaced_file.h"
#include "universe/universe.h"

namespace halcyra {

// What reading a written database back gave.
struct DatabaseReadBack {
  int notesRefused = 0;  // notes the reader refused: its table was full
  int portsRefused = 0;  // ports the reader refused likewise
  bool same = false;     // read back and written again, the text came out the same
};

// Reads text, a database text of sectorCount sectors, back as the companion
// reads it at that size (in a universe of the menu program's size, as the
// menu program reads it, with its caps on notes and ports).
DatabaseReadBack ReadBackDatabase(const std::string& text, int sectorCount);

// Writes text to the file called name, which takes its name only once it is
// complete (a read-only file is replaced only with readOnly Replaced).
// Returns what failed, if anything.
FileResult WriteDatabaseFile(const std::string& text, const std::string& name,
                             ReadOnlyFiles readOnly);

}  // namespace halcyra
