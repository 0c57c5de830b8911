// Reading a database file's bytes from disk, apart from what the bytes mean,
// so every program that reads a database tells the same failures apart.
#pragma once

#include <cstddef>
#include <string>

namespace halcyra {

// Largest database file read. A real database is a few dozen kilobytes.
inline constexpr std::size_t MaxDatabaseBytes = 64 << 20;

enum class DatabaseFileStatus {
  Read,        // bytes hold the whole file
  NotOpened,   // no such file, no access, a directory, or a name no file can have
  ReadFailed,  // opened, but a read failed
  TooLarge,    // longer than MaxDatabaseBytes
};

// How reading a database file went, with the system's reason for a failure.
struct DatabaseFileRead {
  DatabaseFileStatus status;
  int error = 0;  // errno of a NotOpened or ReadFailed (EISDIR for a directory,
                  // ENOENT for a name holding a NUL); 0 otherwise
};

// Reads the whole file called name into bytes and says how that went; bytes
// are complete only when the status is DatabaseFileStatus::Read. A file whose
// size is known is read into a buffer of that size, so it needs no more
// memory than its own length; std::bad_alloc leaves when even that is not to
// be had. A file longer than limit is TooLarge.
DatabaseFileRead ReadDatabaseFile(const std::string& name, std::string& bytes,
                                  std::size_t limit = MaxDatabaseBytes);

}  // namespace halcyra
