#include "files/replaced_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/scratch_folder_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int FilesHere() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++count;
  return count;
}

// Each failure comes back as a value that names its step and the system's
// reason, and leaves the earlier file as it was and nothing beside it.
TEST(ReplacedFileTest, FailuresAreReturnedWithTheirStepAndReason) {
  testing::ScratchFolder folder;
  testing::WriteFileBytes("kept.svg", "earlier");
  {
    ReplacedFile file;
    const FileResult result = file.Open("no/such/folder/map.svg", true);
    EXPECT_EQ(result.failed, FileStep::Create);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(FileFailureText(result, "map", "no/such/folder/map.svg"),
              "cannot create the map file no/such/folder/map.svg: No such file or directory");
    // Nothing was opened: writes and the commit say so, never success.
    EXPECT_EQ(file.Write("x").failed, FileStep::Create);
    EXPECT_EQ(file.Commit().failed, FileStep::Create);
  }
  if (fs::exists("/dev/full")) {
    ReplacedFile file;
    ASSERT_TRUE(file.Open("/dev/full", true).ok());
    const FileResult written = file.Write("x");
    EXPECT_EQ(written.failed, FileStep::Write);
    EXPECT_EQ(written.error, ENOSPC);
    // The first failure stays the answer, and the file does not commit.
    EXPECT_EQ(file.Write("y").error, ENOSPC);
    EXPECT_EQ(file.Commit().failed, FileStep::Write);
    EXPECT_EQ(FileFailureText(written, "report", "/dev/full"),
              "write error on the report file /dev/full: No space left on device");
  }
  {
    ReplacedFile file;
    ASSERT_TRUE(file.Open("new.svg", false).ok());
    ASSERT_TRUE(file.Write("mine").ok());
    testing::WriteFileBytes("new.svg", "another run's");
    const FileResult saved = file.Commit();
    EXPECT_EQ(saved.failed, FileStep::Appeared);
    EXPECT_EQ(FileFailureText(saved, "map", "new.svg"),
              "the map was not saved: a file new.svg appeared while it was being written");
    EXPECT_EQ(ReadBytes("new.svg"), "another run's");
  }
  EXPECT_EQ(ReadBytes("kept.svg"), "earlier");
  EXPECT_EQ(FilesHere(), 2);
  EXPECT_EQ(FileFailureText(FileResult{}, "map", "kept.svg"), "");
}

// A file abandoned, or destroyed before it is committed, leaves the earlier
// one whole; a committed one takes the name.
TEST(ReplacedFileTest, TakesItsNameOnlyWhenCommitted) {
  testing::ScratchFolder folder;
  testing::WriteFileBytes("map.svg", "earlier");
  {
    ReplacedFile file;
    ASSERT_TRUE(file.Open("map.svg", true).ok());
    ASSERT_TRUE(file.Write("half").ok());
  }
  {
    ReplacedFile file;
    ASSERT_TRUE(file.Open("map.svg", true).ok());
    ASSERT_TRUE(file.Write("half").ok());
    file.Abandon();
    EXPECT_TRUE(file.Commit().ok());  // nothing left to commit
  }
  EXPECT_EQ(ReadBytes("map.svg"), "earlier");
  EXPECT_EQ(FilesHere(), 1);
  ReplacedFile file;
  ASSERT_TRUE(file.Open("map.svg", true).ok());
  ASSERT_TRUE(file.Write("whole").ok());
  EXPECT_EQ(ReadBytes("map.svg"), "earlier");
  EXPECT_TRUE(file.Commit().ok());
  EXPECT_EQ(ReadBytes("map.svg"), "whole");
  EXPECT_EQ(FilesHere(), 1);
}

}  // namespace
}  // namespace halcyra
