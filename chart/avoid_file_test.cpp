// The avoid files: their sectors read line by line, the item at fault named
// with its line, and files that are no list refused without a wait.
#include "chart/avoid_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "files/scratch_folder_fixture.h"

namespace halcyra {
namespace {

// Runs of separators count as one, so "1,\n,2,,3 ,\n" gives just 1, 2 and 3. A '#' ends a number
// even without a blank before it, and leading zeros are accepted.
TEST(ParseAvoidFile, ReadsNumbersBetweenCommasBlanksAndLineEnds) {
  struct Case {
    const char* text;
    std::vector<SectorNumber> sectors;  // in the order read
  };
  const Case cases[] = {
      {"", {}},
      {"# only a comment\n", {}},
      {"3", {3}},
      {"3,4 5\t6\n7\r\n8", {3, 4, 5, 6, 7, 8}},
      {"1,\n,2,,3 ,\n", {1, 2, 3}},
      {"10 # ten\n#20\n30#thirty", {10, 30}},
      {"1000\n0001", {1000, 1}},
  };
  for (const Case& c : cases) {
    std::vector<SectorNumber> sectors;
    std::string reason;
    EXPECT_TRUE(ParseAvoidFile("list", c.text, MaxSector, sectors, reason)) << c.text << reason;
    EXPECT_EQ(sectors, c.sectors) << c.text;
  }
}

// Besides the refusal, the complete reason is compared, with the line counted from 1 and the limit
// in brackets.
TEST(ParseAvoidFile, NamesTheFileAndTheLineOfTheFault) {
  struct Case {
    std::string_view text;
    std::string reason;
  };
  const Case cases[] = {
      {"x", "list:1: 'x' is not a sector number (1 to 1000)"},
      // A NUL byte is shown, never written: the line would end there.
      {std::string_view("547\0 3", 6), "list:1: '547\\0' is not a sector number (1 to 1000)"},
      {"1\n2\n\n3;4\n", "list:4: '3;4' is not a sector number (1 to 1000)"},
      {"# 1\r\n1001", "list:2: '1001' is not a sector number (1 to 1000)"},
      {"0", "list:1: '0' is not a sector number (1 to 1000)"},
      {"-5", "list:1: '-5' is not a sector number (1 to 1000)"},
      {"12345678901234567890123456789",
       "list:1: '123456789012345678901234...' is not a sector number (1 to 1000)"},
  };
  for (const Case& c : cases) {
    std::vector<SectorNumber> sectors;
    std::string reason;
    EXPECT_FALSE(ParseAvoidFile("list", c.text, MaxSector, sectors, reason)) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

// Gives each test a folder of its own, so that names such as "list" or "fifo" cannot clash between
// tests.
class ReadAvoidFileTest : public ::testing::Test {
 protected:
  std::string Name(const char* name) const { return (folder_.Path() / name).string(); }
  testing::TemporaryFolder folder_;
};

TEST_F(ReadAvoidFileTest, ReadsARegularFileWhole) {
  const std::string name = Name("list");
  testing::WriteFileBytes(name, "1, 2\n3\n");
  std::string text;
  std::string reason;
  EXPECT_TRUE(ReadAvoidFile(name, text, reason)) << reason;
  EXPECT_EQ(text, "1, 2\n3\n");
}

TEST_F(ReadAvoidFileTest, RefusesWhatIsNoListFile) {
  const std::string large = Name("large");
  // One byte over the cap, the smallest size that must be refused.
  testing::WriteFileBytes(large, std::string(MostAvoidFileBytes + 1, ' '));
  struct Case {
    std::string name;
    std::string reason;
  };
  // /dev/zero would never come to an end, so it has to be refused by its kind before anything is
  // read.
  const Case cases[] = {
      {Name("missing"), "cannot read " + Name("missing") + ": No such file or directory"},
      {folder_.Path().string(),
       "cannot read " + folder_.Path().string() + ": not a regular file or a pipe"},
      {"/dev/zero", "cannot read /dev/zero: not a regular file or a pipe"},
      {large, large + " is larger than 1048576 bytes"},
      {"", "give a file name after @"},
  };
  for (const Case& c : cases) {
    std::string text;
    std::string reason;
    EXPECT_FALSE(ReadAvoidFile(c.name, text, reason)) << c.name;
    EXPECT_EQ(reason, c.reason);
  }
}

TEST_F(ReadAvoidFileTest, AFileItsReaderMayNotReadIsRefused) {
  // Permission bits do not stop root from reading, so the refusal could not be seen.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const std::string name = Name("locked");
  testing::WriteFileBytes(name, "1\n");
  ASSERT_EQ(chmod(name.c_str(), 0), 0);
  std::string text;
  std::string reason;
  EXPECT_FALSE(ReadAvoidFile(name, text, reason));
  EXPECT_EQ(reason, "cannot read " + name + ": Permission denied");
}

TEST_F(ReadAvoidFileTest, ReadsAPipeToItsEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Closing the write end is what lets the reader see the end of the pipe; while it stayed open,
  // the reader would wait and then give up.
  std::thread writer([&ends] {
    const std::string text = "4,5\n";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(write(ends[1], text.data(), text.size()), 4);
    close(ends[1]);
  });
  std::string text;
  std::string reason;
  // Opened by its /dev/fd name, as the shell passes <(...). ReadAvoidFile closes only the
  // descriptor it opened, so ends[0] is still the test's to close.
  const bool read = ReadAvoidFile("/dev/fd/" + std::to_string(ends[0]), text, reason);
  writer.join();
  close(ends[0]);
  EXPECT_TRUE(read) << reason;
  EXPECT_EQ(text, "4,5\n4,5\n4,5\n");
}

TEST_F(ReadAvoidFileTest, ANamedPipeIsReadAndOneNothingWritesToIsGivenUp) {
  const std::string name = Name("fifo");
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  // A thread of its own is needed because opening the pipe for writing blocks until ReadAvoidFile
  // opens it for reading.
  std::thread writer([&name] {
    const int fd = open(name.c_str(), O_WRONLY);  // waits for the reader
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "7 8", 3), 3);
    close(fd);
  });
  std::string text;
  std::string reason;
  EXPECT_TRUE(ReadAvoidFile(name, text, reason)) << reason;
  // Joined before the second read, so the write end is surely closed by then and the pipe has no
  // writer left.
  writer.join();
  EXPECT_EQ(text, "7 8");
  // Nothing opens it to write now: the reader neither waits to open it nor
  // waits for ever to read it.
  EXPECT_FALSE(ReadAvoidFile(name, text, reason));
  // This part takes the full AvoidPipeWaitMilliseconds, 5000 / 1000 = 5 seconds in the message.
  EXPECT_EQ(reason, "cannot read " + name + ": nothing came through the pipe for 5 seconds");
}

}  // namespace
}  // namespace halcyra
