// Writing a universe back as a database file's text, which the reader
// reads to the same universe.
#pragma once

#include <string>

#include "universe/universe.h"

namespace halcyra {

// Appends the database text of universe to text, with CR LF line ends: the
// Star Dock, the notes and ports in record order with all their figures,
// and a line for every sector whose record is not the cleared one (and for
// sector 0 when its record was written). Reading it into a cleared universe
// gives universe again.
void WriteDatabaseText(const Universe& universe, std::string& text);

}  // namespace halcyra
