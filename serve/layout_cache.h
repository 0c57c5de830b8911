// The whole map's layout kept on disk between runs, in the user's cache
// folder, so that a server started again on the same universe answers at
// once: one file for each map graph, sector count and layout version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "serve/map_positions.h"

namespace halcyra {

// The version of the layout settings; a change to them takes a new one, so
// that files laid out the old way are no longer read.
inline constexpr int LayoutCacheVersion = 1;

// Returns the folder layouts are kept in: xdgCacheHome/halcyra when it is an
// absolute path, else home/.cache/halcyra when home is one, else an empty
// text (nothing kept). Either may be null.
std::string LayoutCacheFolder(const char* xdgCacheHome, const char* home);

// Returns the 64-bit FNV-1a hash of text.
std::uint64_t LayoutHash(std::string_view text);

// Returns the path of the file in folder that keeps the layout of graph for
// a universe of sectorCount sectors: layout-vV-SECTORS-HASH.txt.
std::string LayoutCachePath(const std::string& folder, std::string_view graph, int sectorCount);

// Reads the layout of graph kept at path into positions; returns false,
// positions unchanged, when the file is missing, cannot be read, is damaged
// or keeps another graph, sector count or version.
bool ReadCachedLayout(const std::string& path, std::string_view graph, int sectorCount,
                      MapPositions& positions);

// Writes positions (ok) as the layout of graph at path, creating its folder
// when missing, whole through the file writer; returns the one-line reason
// it could not be written, or an empty text.
std::string WriteCachedLayout(const std::string& path, std::string_view graph, int sectorCount,
                              const MapPositions& positions);

}  // namespace halcyra
