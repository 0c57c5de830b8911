#include "maps/map_layout.h"

namespace halcyra {

MapLayout ChooseMapLayout(int nodeCount) {
  if (nodeCount <= LargestNeatoMap) {
    return {"neato", "overlap=false; sep=\"+8\"; splines=false"};
  }
  return {"sfdp", "overlap=prism; sep=\"+6\"; splines=false"};
}

}  // namespace halcyra
