/*
 * Runs ReadDatabaseFile on files, a pipe and system devices, and checks the status, the bytes and,
 * for failures, the errno. Two routes through the reader are covered: a regular file with a size
 * is measured first and refused before any read, while an empty file, a pipe or a device starts
 * with the 64 KiB buffer and doubles it. The tests that create files construct a ScratchFolder
 * first and then use bare relative names.
 */
#include "universe/database_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "files/scratch_folder_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using testing::WriteFileBytes;

TEST(DatabaseFile, RegularFileIsReadWholeIntoABufferOfItsSize) {
  const testing::ScratchFolder scratch;
  std::string every;  // every byte value, and a run longer than one read
  for (int c = 0; c < 256; ++c) every.push_back(static_cast<char>(c));
  const std::string large = every + std::string(1 << 20, 'x') + "\r\n\x1a";
  for (const std::string& content : {std::string(), every, large}) {
    WriteFileBytes("universe.txt", content);
    // Old content must be gone afterwards, even when the file is empty.
    std::string bytes = "left over";
    ASSERT_EQ(ReadDatabaseFile("universe.txt", bytes).status, DatabaseFileStatus::Read);
    EXPECT_EQ(bytes, content);
  }
  // No room beyond the file's own size and the byte that finds its end.
  std::string bytes;
  // The file still holds large, the last content of the loop: 1048835 bytes, so a buffer of
  // 1048836.
  ReadDatabaseFile("universe.txt", bytes);
  EXPECT_LE(bytes.capacity(), large.size() + 1);
}

TEST(DatabaseFile, SizeLimitHoldsWhetherTheSizeIsKnownOrNot) {
  const testing::ScratchFolder scratch;
  WriteFileBytes("limit.txt", "");
  // Lengthens the file with zero bytes; exactly the limit is still accepted.
  fs::resize_file("limit.txt", MaxDatabaseBytes);
  std::string bytes;
  EXPECT_EQ(ReadDatabaseFile("limit.txt", bytes).status, DatabaseFileStatus::Read);
  EXPECT_EQ(bytes.size(), MaxDatabaseBytes);
  fs::resize_file("limit.txt", MaxDatabaseBytes + 1);
  EXPECT_EQ(ReadDatabaseFile("limit.txt", bytes).status, DatabaseFileStatus::TooLarge);
  EXPECT_EQ(bytes, "");
  if (fs::exists("/dev/zero")) {
    // The buffer doubles to 64 MiB, then grows by one byte only; filling that byte proves the
    // excess.
    EXPECT_EQ(ReadDatabaseFile("/dev/zero", bytes).status, DatabaseFileStatus::TooLarge);
  }
  // A caller's own limit, above the database's and below it.
  EXPECT_EQ(ReadDatabaseFile("limit.txt", bytes, MaxDatabaseBytes + 1).status,
            DatabaseFileStatus::Read);
  EXPECT_EQ(bytes.size(), MaxDatabaseBytes + 1);
  EXPECT_EQ(ReadDatabaseFile("limit.txt", bytes, 1000).status, DatabaseFileStatus::TooLarge);
  if (fs::exists("/dev/zero")) {
    // The first buffer, 65536 bytes, already exceeds this limit, so it is refused once full,
    // without growing.
    EXPECT_EQ(ReadDatabaseFile("/dev/zero", bytes, 1000).status, DatabaseFileStatus::TooLarge);
  }
}

// A pipe tells no size: its bytes are read as they come, past the first
// buffer.
TEST(DatabaseFile, PipeIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string content;
  // Over 300000 bytes take three doublings, to 524288.
  for (int i = 0; content.size() < 300000; ++i) content += std::to_string(i) + "\r\n";
  // A thread of its own, since a pipe holds less than content and the write would block with
  // nobody reading. The read ends only when the write end is closed.
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < content.size()) {
      const ssize_t count = ::write(ends[1], content.data() + done, content.size() - done);
      if (count <= 0) break;
      done += static_cast<std::size_t>(count);
    }
    ::close(ends[1]);
  });
  std::string bytes;
  const DatabaseFileStatus status =
      ReadDatabaseFile("/dev/fd/" + std::to_string(ends[0]), bytes).status;
  // The read end stays open until here, because writing to a pipe without a reader raises SIGPIPE.
  writer.join();
  ::close(ends[0]);
  EXPECT_EQ(status, DatabaseFileStatus::Read);
  EXPECT_EQ(bytes, content);
}

TEST(DatabaseFile, FailuresAreToldApart) {
  const testing::ScratchFolder scratch;
  fs::create_directory("sectors.d");
  WriteFileBytes("universe.txt", "x");
  std::string bytes;
  // Each with the system's reason, for the message that names it.
  const struct {
    // A std::string with its length given keeps the NUL; cut there, the name would open the
    // existing universe.txt.
    std::string name;
    int error;
  } notOpened[] = {{"missing.txt", ENOENT},
                   {"sectors.d", EISDIR},
                   {std::string("universe.txt\0.x", 15), ENOENT},
                   {"universe.txt/x", ENOTDIR}};
  for (const auto& [name, error] : notOpened) {
    const DatabaseFileRead read = ReadDatabaseFile(name, bytes);
    EXPECT_EQ(read.status, DatabaseFileStatus::NotOpened) << name;
    EXPECT_EQ(read.error, error) << name;
  }
  if (fs::exists("/proc/self/mem")) {
    // Opening succeeds, but nothing is mapped at address 0, so the first read fails.
    const DatabaseFileRead read = ReadDatabaseFile("/proc/self/mem", bytes);
    EXPECT_EQ(read.status, DatabaseFileStatus::ReadFailed);
    EXPECT_EQ(read.error, EIO);
    EXPECT_EQ(bytes, "");
  }
}

}  // namespace
}  // namespace halcyra
