/*
 * Picks engine and settings from the node count alone: neato up to 400, sfdp to 2000, the faster
 * sfdp settings above.
 */
#include "maps/map_layout.h"

namespace halcyra {

MapLayout ChooseMapLayout(int nodeCount, LayoutUse /*use*/) {
  if (nodeCount <= LargestNeatoMap) {
    return {"neato", "overlap=false; sep=\"+8\"; splines=false"};
  }
  if (nodeCount > LargestExactLayout) {
    return {"sfdp", "overlap=prism3; quadtree=fast; sep=\"+6\"; splines=false"};
  }
  return {"sfdp", "overlap=prism; sep=\"+6\"; splines=false"};
}

}  // namespace halcyra
