// The files of the web map's page, compiled into the program: a request
// path is looked up in this table and never reaches the file system.
#pragma once

#include <span>
#include <string_view>

namespace halcyra {

struct WebAsset {
  std::string_view path;         // the request path: "/", "/map.js"
  std::string_view contentType;  // "text/html; charset=utf-8"
  std::string_view bytes;
};

// Returns every asset of the page (none in a program built without it).
std::span<const WebAsset> WebAssets();

// Returns the asset whose path is exactly path, or nullptr.
const WebAsset* FindWebAsset(std::string_view path);

}  // namespace halcyra
