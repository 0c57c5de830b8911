// What the web map's server answers: the page's own files, the map of the
// universe, its version, the map around a sector and the command endpoints.
#pragma once

#include "serve/local_server.h"
#include "serve/served_universe.h"

namespace halcyra {

// Deepest map around a sector that /api/around draws.
inline constexpr int MaxAroundDepth = 5;

// Answers request from served (read again first when its file changed).
WebAnswer AnswerMapRequest(ServedUniverse& served, const WebRequest& request);

}  // namespace halcyra
