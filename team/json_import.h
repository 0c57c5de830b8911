// Reading the JSON document that export writes (or another tool made in its
// shape) back into a universe.
#pragma once

#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

// Reads the export document text into universe, sized here to sectorCount:
// the Star Dock, every sector's warp slots, class code and flags, the ports
// with their figures and the notes, each in the order of the document.
// Where port_class_code or flags are missing, the port_class letters and
// the marks give them. Returns an empty text, or the one-line reason the
// document is refused, naming its place ("line 3, column 9: ...",
// "sectors[12].warps: ..."); a document nested deeper than an export is
// refused before it is built.
std::string ImportJson(std::string_view text, int sectorCount, Universe& universe);

}  // namespace halcyra
