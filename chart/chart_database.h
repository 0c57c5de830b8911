// Loading the database a command answers from, with one line naming the
// file and the reason when it cannot be used.
#pragma once

#include <ostream>
#include <string>

#include "universe/universe.h"

namespace halcyra {

// Reads the database file called name into universe, sized for the run
// (its sector count is the limit the reader applies). The reader's warnings
// about damaged lines go to err, one per line, after the file's name, those
// about sectors above the limit naming it; when such lines occur and the
// size was not given (sizeGiven false), one hint to use --sectors follows
// them. Its report of what it read is dropped. Returns an empty text when
// the universe is loaded, or else the one-line reason it could not be
// ("FILE: no such file", "FILE: not a database", ...).
std::string LoadChartDatabase(const std::string& name, Universe& universe, std::ostream& err,
                              bool sizeGiven = false);

}  // namespace halcyra
