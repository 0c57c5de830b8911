#include "files/replaced_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/new_file_fixture.h"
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

// Replacing gives the name a new file: a second hard link to the earlier
// file keeps the earlier content, as editors that replace files do.
TEST(ReplacedFileTest, SecondHardLinkKeepsTheEarlierFile) {
  testing::ScratchFolder folder;
  testing::WriteFileBytes("map.svg", "earlier");
  fs::create_hard_link("map.svg", "copy.svg");
  ReplacedFile file;
  ASSERT_TRUE(file.Open("map.svg", true).ok());
  ASSERT_TRUE(file.Write("new").ok());
  ASSERT_TRUE(file.Commit().ok());
  EXPECT_EQ(ReadBytes("map.svg"), "new");
  EXPECT_EQ(ReadBytes("copy.svg"), "earlier");
  EXPECT_EQ(fs::hard_link_count("copy.svg"), 1u);
  EXPECT_EQ(FilesHere(), 2);
}

// What each kind of name is to the writer, which the report's question
// uses too.
TEST(ReplacedFileTest, KindOfName) {
  testing::ScratchFolder folder;
  testing::WriteFileBytes("plain", "x");
  fs::create_directories("folder");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  fs::create_symlink("plain", "link");
  struct Case {
    const char* name;
    NameKind kind;
    int error;
  };
  const Case cases[] = {
      {"plain", NameKind::Regular, 0},          {"link", NameKind::Regular, 0},
      {"missing", NameKind::None, ENOENT},      {"plain/x", NameKind::None, ENOTDIR},
      {"folder", NameKind::Directory, 0},       {"pipe", NameKind::NamedPipe, 0},
      {"/dev/zero", NameKind::Device, 0},       {"/dev/stdout", NameKind::Stream, 0},
      {"/proc/self/fd/2", NameKind::Stream, 0},
  };
  for (const Case& c : cases) {
    int error = -1;
    EXPECT_EQ(KindOfName(c.name, &error), c.kind) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

// Where the file system refuses unnamed files, the new file is named after
// the target from the start and removed when abandoned. Run in a process of
// its own, since the refusal cannot be taken back; its exit code is the
// first check that failed.
TEST(ReplacedFileTest, NamedNewFileWhereUnnamedOnesAreRefused) {
  testing::ScratchFolder folder;
  testing::WriteFileBytes("map.svg", "earlier");
  const pid_t child = ::fork();
  if (child == 0) {
    if (!testing::RefuseUnnamedFiles()) ::_exit(99);
    int check = 1;
    {
      ReplacedFile file;
      if (!file.Open("map.svg", true).ok()) ::_exit(check);
      ++check;
      if (FilesHere() != 2) ::_exit(check);  // map.svg and map.svg.XXXXXX
      ++check;
      file.Abandon();
      if (FilesHere() != 1 || ReadBytes("map.svg") != "earlier") ::_exit(check);
    }
    ++check;
    ReplacedFile file;
    if (!file.Open("map.svg", true).ok() || !file.Write("new").ok() || !file.Commit().ok()) {
      ::_exit(check);
    }
    ++check;
    if (FilesHere() != 1 || ReadBytes("map.svg") != "new") ::_exit(check);
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "unnamed files cannot be refused here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed";
  EXPECT_EQ(ReadBytes("map.svg"), "new");
}

// Run as root, a replaced file keeps its owner and group and its rwx bits,
// never the set-user-ID, set-group-ID or sticky bits.
TEST(ReplacedFileTest, ReplacedFileKeepsOwnerGroupAndRwxBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  testing::ScratchFolder folder;
  testing::WriteFileBytes("map.svg", "earlier");
  ASSERT_EQ(::chown("map.svg", testing::SpareUser, testing::SpareGroup), 0);
  ASSERT_EQ(::chmod("map.svg", 07750), 0);
  ReplacedFile file;
  ASSERT_TRUE(file.Open("map.svg", true).ok());
  ASSERT_TRUE(file.Write("new").ok());
  ASSERT_TRUE(file.Commit().ok());
  struct stat status {};
  ASSERT_EQ(::stat("map.svg", &status), 0);
  EXPECT_EQ(status.st_uid, testing::SpareUser);
  EXPECT_EQ(status.st_gid, testing::SpareGroup);
  EXPECT_EQ(status.st_mode & 07777, 0750u);
  EXPECT_EQ(ReadBytes("map.svg"), "new");
}

}  // namespace
}  // namespace halcyra
