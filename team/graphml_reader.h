// A small, strict reader of the GraphML that export writes (and that graph
// tools write back): elements graphml, key, graph, node, edge and data, no
// document type, no entities but the five of XML and character references,
// and bounded sizes, so that a hostile file is refused rather than followed.
#pragma once

#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

// Reads the GraphML document text into universe, sized here to sectorCount.
// Keys are known by their attr.name, whatever their id; data of other keys
// is passed over. A node is a sector (its sector data, or else its id in
// digits); an edge a warp, in the slot its slot data names or the next free
// one. Returns an empty text, or the one-line reason the document is
// refused, naming its place ("line 12: <edge>: ...").
std::string ImportGraphml(std::string_view text, int sectorCount, Universe& universe);

}  // namespace halcyra
