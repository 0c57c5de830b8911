/*
 * Scans the table in order and returns a pointer into it, not a copy.
 */
#include "serve/web_assets.h"

namespace halcyra {

const WebAsset* FindWebAsset(std::string_view path) {
  for (const WebAsset& asset : WebAssets()) {
    if (asset.path == path) return &asset;
  }
  return nullptr;
}

}  // namespace halcyra
