#include "universe/database_file.h"

#include <filesystem>
#include <fstream>

namespace halcyra {

DatabaseFileStatus ReadDatabaseFile(const std::string& name, std::string& bytes) {
  bytes.clear();
  // No file has a NUL in its name; the system would see only the part before it.
  if (name.find('\0') != std::string::npos) return DatabaseFileStatus::NotOpened;
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) return DatabaseFileStatus::NotOpened;
  std::ifstream file(name, std::ios::binary);
  if (!file) return DatabaseFileStatus::NotOpened;
  char buffer[1 << 16];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    // A device that never ends (/dev/zero, say) would take all memory.
    if (bytes.size() > MaxDatabaseBytes) return DatabaseFileStatus::TooLarge;
  }
  return file.bad() ? DatabaseFileStatus::ReadFailed : DatabaseFileStatus::Read;
}

}  // namespace halcyra
