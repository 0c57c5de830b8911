// The whole map's layout kept on disk between runs, in the user's cache
// folder, so that a server started again on the same universe answers at
// once: one file for each map graph, sector count and layout version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "serve/map_positions.h"

namespace halcyra {

// The version of the layout settings; a change to them takes a new one, so
// that files laid out the old way are no longer read.
inline constexpr int LayoutCacheVersion = 2;

// Returns the folder layouts are kept in: xdgCacheHome/halcyra when it is an
// absolute path, else home/.cache/halcyra when home is one, else an empty
// text (nothing kept). Either may be null.
std::string LayoutCacheFolder(const char* xdgCacheHome, const char* home);

// Makes folder the user's own for keeping layouts: creates it (and the
// folders above it) when missing, 0700, and accepts it only when it is a
// folder, not a symbolic link, owned by the user and writable by no group or
// other user (then it is made 0700). Returns false with the one-line reason
// otherwise: nothing is to be kept there.
bool OwnCacheFolder(const std::string& folder, std::string& reason);

// Returns the most bytes the file of a layout of sectorCount sectors can
// hold; a larger one is not read.
std::size_t MaxLayoutFileBytes(int sectorCount);

// Returns the 64-bit FNV-1a hash of text.
std::uint64_t LayoutHash(std::string_view text);

// Returns the path of the file in folder that keeps the layout of graph for
// a universe of sectorCount sectors: layout-vV-SECTORS-HASH.txt.
std::string LayoutCachePath(const std::string& folder, std::string_view graph, int sectorCount);

// Reads the layout of graph kept at path into positions; returns false,
// positions unchanged, when the file is missing, is not a regular file (a
// symbolic link is not followed, a named pipe not waited on), is larger
// than such a layout can be, cannot be read, is damaged or keeps another
// graph, sector count or version.
bool ReadCachedLayout(const std::string& path, std::string_view graph, int sectorCount,
                      MapPositions& positions);

// Writes positions (ok) as the layout of graph at path, in a folder that
// OwnCacheFolder accepted: a new file beside it takes the name once
// complete, replacing whatever had it (a link is replaced, not followed).
// Returns the one-line reason it could not be written, or an empty text.
std::string WriteCachedLayout(const std::string& path, std::string_view graph, int sectorCount,
                              const MapPositions& positions);

}  // namespace halcyra
