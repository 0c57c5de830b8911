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

// Reads the whole file called name into bytes and says how that went; bytes
// are complete only when the result is DatabaseFileStatus::Read.
DatabaseFileStatus ReadDatabaseFile(const std::string& name, std::string& bytes);

}  // namespace halcyra
