// The universe as a GraphML document, a directed graph that common graph
// tools read: a node per sector the database names, an edge per warp.
#pragma once

#include <string>

#include "universe/universe.h"

namespace halcyra {

// Appends the GraphML document of universe to text: the key declarations,
// then in one directed graph a node per sector the database names (with its
// number, whether it is explored, its port class, marks, Star Dock, note
// and port figures) and an edge per warp slot that holds a sector, in slot
// order. Note bytes above 127 are written as the characters of the same
// code, control characters as their pictures (U+2400 on).
void WriteGraphml(const Universe& universe, std::string& text);

}  // namespace halcyra
