#include "universe/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace halcyra {

namespace {

// Closes the file when the read is over, however it ends.
struct OpenFile {
  int descriptor;
  explicit OpenFile(int fileDescriptor) : descriptor(fileDescriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(descriptor); }
};

// The first buffer for a file that does not tell its size (a pipe, a device,
// a file under /proc); it doubles as the file goes on.
constexpr std::size_t FirstBufferBytes = 64 << 10;

}  // namespace

DatabaseFileRead ReadDatabaseFile(const std::string& name, std::string& bytes, std::size_t limit) {
  bytes.clear();
  // No file has a NUL in its name; the system would see only the part before it.
  if (name.find('\0') != std::string::npos) return {DatabaseFileStatus::NotOpened, ENOENT};
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {DatabaseFileStatus::NotOpened, errno};
  const OpenFile file(descriptor);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return {DatabaseFileStatus::ReadFailed, errno};
  if (S_ISDIR(status.st_mode)) return {DatabaseFileStatus::NotOpened, EISDIR};
  std::size_t capacity = FirstBufferBytes;
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
      return {DatabaseFileStatus::TooLarge};
    }
    // One byte more than the size, so that the end of the file is seen by
    // the next read and a file that grew meanwhile is still read whole.
    capacity = static_cast<std::size_t>(status.st_size) + 1;
  }
  bytes.resize(capacity);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      // A device that never ends (/dev/zero, say) would take all memory.
      if (used > limit) {
        bytes.clear();
        return {DatabaseFileStatus::TooLarge};
      }
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    const ssize_t count = ::read(descriptor, bytes.data() + used, bytes.size() - used);
    if (count < 0) {
      if (errno == EINTR) continue;
      const int reason = errno;
      bytes.clear();
      return {DatabaseFileStatus::ReadFailed, reason};
    }
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  if (used > limit) {
    bytes.clear();
    return {DatabaseFileStatus::TooLarge};
  }
  bytes.resize(used);
  return {DatabaseFileStatus::Read};
}

}  // namespace halcyra
