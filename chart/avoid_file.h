// The files of sectors --avoid @FILE names: read safely (a size cap, a
// regular file or a pipe, never a wait without end) and their sectors read
// line by line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// The largest avoid file read.
inline constexpr std::size_t MostAvoidFileBytes = 1 << 20;

// How long a pipe may keep the reader waiting for its next bytes, in
// milliseconds.
inline constexpr int AvoidPipeWaitMilliseconds = 5000;

// Reads the whole of the file name into text. It must be a regular file or
// a pipe (a named one, or one the shell opens for <(...)) of at most
// MostAvoidFileBytes bytes; a pipe that gives nothing for
// AvoidPipeWaitMilliseconds, or that nothing writes to, is given up. Returns
// false, with the one-line reason (naming the file) in reason, when the
// file cannot be read so.
bool ReadAvoidFile(const std::string& name, std::string& text, std::string& reason);

// Appends the sector numbers 1..limit of an avoid file's text to sectors:
// numbers separated by commas, blanks or line ends, '#' starting a comment
// that runs to the end of its line. Returns false, with "NAME:LINE: " and
// the reason in reason, at the first item that is not such a number.
bool ParseAvoidFile(std::string_view name, std::string_view text, int limit,
                    std::vector<SectorNumber>& sectors, std::string& reason);

}  // namespace halcyra
