#include "files/replaced_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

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

// A symbolic link in a sticky folder that others may write is followed only
// when the user or the folder's owner owns it, whatever the system's own
// protection says: another user's link to root's file is refused, at the
// end of the name or in a folder on its way, and the file stays as it was.
TEST(ReplacedFileTest, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's link";
  testing::ScratchFolder folder;
  fs::create_directories("shared");
  fs::create_directories("open");    // writable by all, but not sticky
  fs::create_directories("theirs");  // sticky and shared, owned by the spare user
  fs::create_directories("private");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  ASSERT_EQ(::chmod("open", 0777), 0);
  ASSERT_EQ(::chmod("theirs", 01777), 0);
  ASSERT_EQ(::chown("theirs", testing::SpareUser, testing::SpareGroup), 0);
  testing::WriteFileBytes("private/precious.txt", "root's");
  const std::string precious = fs::absolute("private/precious.txt").string();
  const std::string privateFolder = fs::absolute("private").string();
  struct Case {
    const char* link;
    std::string leadsTo;
    uid_t owner;
    const char* name;  // the name written
    bool refused;
  };
  const Case cases[] = {
      {"shared/theirs.txt", precious, testing::SpareUser, "shared/theirs.txt", true},
      {"shared/folder", privateFolder, testing::SpareUser, "shared/folder/precious.txt", true},
      {"shared/mine.txt", precious, 0, "shared/mine.txt", false},
      {"theirs/folder-owners.txt", precious, testing::SpareUser, "theirs/folder-owners.txt", false},
      {"open/theirs.txt", precious, testing::SpareUser, "open/theirs.txt", false},
  };
  for (const Case& c : cases) {
    fs::create_symlink(c.leadsTo, c.link);
    ASSERT_EQ(::lchown(c.link, c.owner, static_cast<gid_t>(-1)), 0);
    for (const bool mayReplace : {true, false}) {
      testing::WriteFileBytes(precious, "root's");
      ReplacedFile file;
      const FileResult opened = file.Open(c.name, mayReplace);
      if (c.refused) {
        EXPECT_EQ(opened.failed, FileStep::SharedLink) << c.name;
        EXPECT_EQ(
            FileFailureText(opened, "map", c.name),
            std::string(c.name) + " leads through another user's symbolic link in a shared folder");
        EXPECT_EQ(file.Write("x").failed, FileStep::SharedLink) << c.name;
        EXPECT_EQ(file.Commit().failed, FileStep::SharedLink) << c.name;
        EXPECT_EQ(ReadBytes(precious), "root's") << c.name;
      } else {
        ASSERT_TRUE(opened.ok()) << c.name;
        ASSERT_TRUE(file.Write("new").ok()) << c.name;
        EXPECT_EQ(file.Commit().ok(), mayReplace) << c.name;
        EXPECT_EQ(ReadBytes(precious), mayReplace ? "new" : "root's") << c.name;
      }
      EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
      EXPECT_EQ(testing::FolderListing("private"), std::vector<std::string>{"precious.txt"});
    }
    fs::remove(c.link);
  }
}

// Read-only is told by the mode bits, for root too, whose access the system
// never refuses: with read-only files kept, a file without a write bit is
// refused and left as it was; with them replaced, it is replaced and stays
// read-only.
TEST(ReplacedFileTest, ReadOnlyIsToldByTheModeBits) {
  testing::ScratchFolder folder;
  struct Case {
    mode_t mode;
    ReadOnlyFiles readOnly;
    bool replaced;
  };
  const Case cases[] = {
      {0444, ReadOnlyFiles::Kept, false},    {0400, ReadOnlyFiles::Kept, false},
      {0644, ReadOnlyFiles::Kept, true},     {0444, ReadOnlyFiles::Replaced, true},
      {0644, ReadOnlyFiles::Replaced, true},
  };
  for (const Case& c : cases) {
    testing::WriteFileBytes("map.svg", "earlier");
    ASSERT_EQ(::chmod("map.svg", c.mode), 0);
    ReplacedFile file;
    const FileResult opened = file.Open("map.svg", true, c.readOnly);
    if (c.replaced) {
      ASSERT_TRUE(opened.ok()) << std::oct << c.mode;
      ASSERT_TRUE(file.Write("new").ok());
      ASSERT_TRUE(file.Commit().ok());
    } else {
      EXPECT_EQ(opened.failed, FileStep::ReadOnly) << std::oct << c.mode;
      EXPECT_EQ(FileFailureText(opened, "map", "map.svg"), "map.svg is read-only");
    }
    EXPECT_EQ(ReadBytes("map.svg"), c.replaced ? "new" : "earlier") << std::oct << c.mode;
    EXPECT_EQ(fs::status("map.svg").permissions(), static_cast<fs::perms>(c.mode));
    EXPECT_EQ(FilesHere(), 1);
    fs::remove("map.svg");
  }
}

// Two threads writing files at once, new names and replaced ones: each file
// is whole, a new one gets the mode the process's mask gives, and the mask
// is never changed, not even for a moment (in one thread while another
// creates a file, or reads it the same way, that would give the wrong
// mode, or leave it cleared). Where the file system refuses unnamed files,
// their named new files are watched at once and none is left. Run in a
// process of its own, where setting the mask ends the process and the
// refusal cannot be taken back.
TEST(ReplacedFileTest, TwoThreadsWriteFilesAtOnce) {
  testing::ScratchFolder folder;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  const auto writeFiles = [mask](const std::string& prefix, int count, bool& ok) {
    ok = true;
    for (int i = 0; i < count && ok; ++i) {
      const std::string name = prefix + std::to_string(i % 10) + ".txt";
      const std::string text = prefix + " " + std::to_string(i);
      ReplacedFile file;
      struct stat status {};
      ok = file.Open(name, true).ok() && file.Write(text).ok() && file.Commit().ok() &&
           ReadBytes(name) == text && ::stat(name.c_str(), &status) == 0 &&
           (status.st_mode & 0777) == (0666 & ~mask);
      if (i % 10 == 9 && ok) {  // new names again
        for (int j = 0; j < 10; ++j) fs::remove(prefix + std::to_string(j) + ".txt");
      }
    }
  };
  const auto inTwoThreads = [&](int count) {
    bool firstOk = false;
    bool secondOk = false;
    std::thread first(writeFiles, "first", count, std::ref(firstOk));
    std::thread second(writeFiles, "second", count, std::ref(secondOk));
    first.join();
    second.join();
    return firstOk && secondOk;
  };
  const pid_t child = ::fork();
  if (child == 0) {
    if (!testing::ForbidChangingTheMask()) ::_exit(99);
    if (!inTwoThreads(300)) ::_exit(1);
    if (!testing::RefuseUnnamedFiles()) ::_exit(98);
    if (!inTwoThreads(100)) ::_exit(1);
    for (const auto& entry : fs::directory_iterator(".")) {
      if (entry.path().filename().string().find(".txt.") != std::string::npos) ::_exit(2);
    }
    struct sigaction action {};
    ::sigaction(SIGTERM, nullptr, &action);
    ::_exit(action.sa_handler == SIG_DFL ? 0 : 3);  // the watch ended with the last file
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "the mask was changed";
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "the mask cannot be guarded here";
  if (WEXITSTATUS(status) == 98) GTEST_SKIP() << "unnamed files cannot be refused here";
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: a file not whole or not of the mask's mode, 2: a new file left, 3: still watched";
}

// Where unnamed files are refused, every named new file open at once is
// removed by a signal that ends the program, not only the last one opened.
TEST(ReplacedFileTest, SignalRemovesEveryNamedNewFileOpenAtOnce) {
  testing::ScratchFolder folder;
  testing::WriteFileBytes("map.svg", "earlier");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    if (!testing::RefuseUnnamedFiles()) ::_exit(99);
    ReplacedFile first;
    ReplacedFile second;
    ReplacedFile third;
    if (!first.Open("map.svg", true).ok() || !second.Open("new.svg", false).ok() ||
        !third.Open("other.svg", false).ok()) {
      ::_exit(1);
    }
    third.Abandon();                                 // its watch ends; the other two stay watched
    const char done = FilesHere() == 3 ? 'y' : 'n';  // map.svg and two new files
    (void)::write(ready[1], &done, 1);
    for (;;) ::pause();
  }
  ASSERT_GT(child, 0);
  ::close(ready[1]);
  char done = 0;
  const ssize_t got = ::read(ready[0], &done, 1);
  ::close(ready[0]);
  if (got == 1) ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 99) {
    GTEST_SKIP() << "unnamed files cannot be refused here";
  }
  ASSERT_EQ(got, 1) << "the files could not be opened";
  EXPECT_EQ(done, 'y') << "not two new files beside map.svg";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(testing::FolderListing(), std::vector<std::string>{"map.svg"});
  EXPECT_EQ(ReadBytes("map.svg"), "earlier");
}

}  // namespace
}  // namespace halcyra
