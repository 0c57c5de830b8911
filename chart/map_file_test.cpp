// map -o, run as the built halcyra-chart, where the name leads: its own
// output stream, a pipe, a read-only file, a folder the user cannot write,
// and a name another run takes first.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "files/new_file_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "shell/built_program_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::FolderListing;

testing::ProgramOptions MapTo(const std::string& name, std::vector<std::string> more = {}) {
  testing::ProgramOptions options;
  options.program = HALCYRA_CHART_PROGRAM;
  options.arguments = {"map", testing::SamplePath(), "--around", "787", "-o", name};
  options.arguments.insert(options.arguments.end(), more.begin(), more.end());
  return options;
}

class MapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under the leak checker, the table of suppressions it used would
    // follow the program's own lines on standard error.
    const char* leaks = std::getenv("LSAN_OPTIONS");
    const std::string options = leaks != nullptr ? std::string(leaks) + ":" : std::string();
    ::setenv("LSAN_OPTIONS", (options + "print_suppressions=0").c_str(), 1);
    testing::ProgramOptions toOut = MapTo("");
    toOut.arguments.resize(4);  // no -o: the picture on standard output
    picture_ = testing::RunProgramToEnd(toOut).output;
    ASSERT_FALSE(picture_.empty());
  }

  // Makes the scratch folder one the spare user may write in; false when
  // this process cannot run programs as that user.
  bool OpenToTheSpareUser() const {
    if (::geteuid() != 0) return false;
    return ::chmod(scratch_.Path().c_str(), 0777) == 0;
  }

  // The picture's name in a sticky folder that all may write (as /tmp),
  // an absolute link there to a file of root's, owned by owner.
  static void LinkInSharedFolder(const char* link, uid_t owner) {
    fs::create_directories("shared");
    ASSERT_EQ(::chmod("shared", 01777), 0);
    testing::WriteFileBytes("precious.svg", "root's");
    fs::create_symlink(fs::absolute("precious.svg"), link);
    ASSERT_EQ(::lchown(link, owner, static_cast<gid_t>(-1)), 0);
  }

  testing::ScratchFolder scratch_;
  std::string picture_;
};

// A name that is the program's standard output or error, appended to a log,
// gets the picture after what the log held.
TEST_F(MapFileTest, NameOfTheOutputStreamAppendsToIt) {
  struct Case {
    const char* name;
    int stream;
  };
  const Case cases[] = {
      {"/dev/stdout", 1}, {"/dev/fd/1", 1}, {"/proc/self/fd/1", 1}, {"/dev/stderr", 2}, {"log", 1},
  };
  for (const Case& c : cases) {
    testing::WriteFileBytes("log", "an earlier line\n");
    testing::ProgramOptions options = MapTo(c.name);
    const int stream = c.stream;
    options.inChild = [stream] {
      const int log = ::open("log", O_WRONLY | O_APPEND);
      ::dup2(log, stream);
      ::close(log);
    };
    const testing::FinishedRun run = testing::RunProgramToEnd(options);
    EXPECT_EQ(run.end.code, ChartExitAnswered) << c.name << ": " << run.errors;
    EXPECT_EQ(testing::ReadFileBytes("log"), "an earlier line\n" + picture_) << c.name;
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"log"}) << c.name;
  }
}

// A named pipe is written while something reads it, and refused at once,
// with its reason, when nothing does; a socket is refused too.
TEST_F(MapFileTest, PipeIsWrittenOnlyWhileSomethingReadsIt) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  const testing::FinishedRun unread = testing::RunProgramToEnd(MapTo("pipe"));
  EXPECT_FALSE(unread.end.hung);
  EXPECT_EQ(unread.end.code, ChartExitError);
  EXPECT_EQ(unread.errors,
            "halcyra-chart: the map was not written: pipe is a named pipe that nothing reads\n");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket");
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const testing::FinishedRun refused = testing::RunProgramToEnd(MapTo("socket"));
  ::close(socket);
  fs::remove("socket");
  EXPECT_EQ(refused.end.code, ChartExitError);
  EXPECT_EQ(refused.errors, "halcyra-chart: the map was not written: socket is a socket\n");

  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETFL, 0);
  const testing::ProgramRun run = testing::StartProgram(MapTo("pipe"));
  const std::string received = testing::ReadToEnd(reader, 60s);
  const testing::ProcessEnd end = testing::WaitForEnd(run.pid, 60s);
  ::close(reader);
  ::close(run.output);
  ::close(run.errors);
  EXPECT_EQ(end.code, ChartExitAnswered);
  EXPECT_EQ(received, picture_);
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"pipe"});
}

// Run as another user, since root may write anything: a read-only file is
// kept unless --force, which replaces it, read-only still; a writable file
// in a folder the user cannot write is kept, and the folder named; a group
// the user may not give is silently the user's own.
TEST_F(MapFileTest, ReadOnlyFilesAndFoldersOfAnotherUser) {
  if (!OpenToTheSpareUser()) GTEST_SKIP() << "needs root to run the program as another user";
  if (!testing::SpareUserMayAccess(".", W_OK | X_OK)) {
    GTEST_SKIP() << "the spare user cannot reach the scratch folder " << scratch_.Path();
  }
  // The build and the sample may lie where the spare user cannot reach them.
  testing::SpareUserCopies copies;
  const std::string program = copies.Copy(HALCYRA_CHART_PROGRAM);
  const std::string sample = copies.Copy(testing::SamplePath());
  ASSERT_FALSE(program.empty() || sample.empty());
  if (!copies.Reachable()) GTEST_SKIP() << "the spare user cannot reach a copy of the program";
  fs::create_directories("locked");
  ASSERT_EQ(::chmod("locked", 0755), 0);  // root's: the spare user cannot write in it
  for (const char* name : {"read-only.svg", "locked/map.svg", "shared.svg"}) {
    testing::WriteFileBytes(name, "earlier");
    ASSERT_EQ(::chown(name, testing::SpareUser, testing::SpareGroup), 0);
  }
  ASSERT_EQ(::chmod("read-only.svg", 0444), 0);
  ASSERT_EQ(::chown("shared.svg", testing::SpareUser, 0), 0);  // root's group
  ASSERT_EQ(::chmod("shared.svg", 0664), 0);
  const auto asSpareUser = [&](testing::ProgramOptions options) {
    options.program = program.c_str();
    options.arguments[1] = sample;
    options.inChild = [] { testing::BecomeSpareUser(); };
    return testing::RunProgramToEnd(options);
  };
  struct Case {
    const char* name;
    std::vector<std::string> more;
    int exitCode;
    const char* errors;
    const char* left;  // what the file holds after; empty: the picture
    mode_t mode;
    gid_t group;
  };
  const Case cases[] = {
      {"read-only.svg",
       {},
       ChartExitError,
       "halcyra-chart: the map was not written: read-only.svg is read-only (--force replaces it)\n",
       "earlier",
       0444,
       testing::SpareGroup},
      {"locked/map.svg",
       {},
       ChartExitError,
       "halcyra-chart: the map was not written: cannot write beside locked/map.svg: locked: "
       "Permission denied\n",
       "earlier",
       0644,
       testing::SpareGroup},
      {"read-only.svg", {"--force"}, ChartExitAnswered, "", "", 0444, testing::SpareGroup},
      {"shared.svg", {}, ChartExitAnswered, "", "", 0664, testing::SpareGroup},
  };
  for (const Case& c : cases) {
    const testing::FinishedRun run = asSpareUser(MapTo(c.name, c.more));
    EXPECT_EQ(run.end.code, c.exitCode) << c.name;
    EXPECT_EQ(run.errors, c.errors) << c.name;
    EXPECT_EQ(testing::ReadFileBytes(c.name), *c.left != '\0' ? std::string(c.left) : picture_)
        << c.name;
    struct stat status {};
    ASSERT_EQ(::stat(c.name, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(status.st_uid, testing::SpareUser) << c.name;
    EXPECT_EQ(status.st_gid, c.group) << c.name;
  }
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"locked", "read-only.svg", "shared.svg"}));
  EXPECT_EQ(FolderListing("locked"), std::vector<std::string>{"map.svg"});
}

// Read-only is told by the mode bits, so that root, whom the system lets
// write any file, is asked for --force too; a file with a write bit is
// replaced, keeping its mode.
TEST_F(MapFileTest, ReadOnlyFileNeedsForceAlsoForRoot) {
  struct Case {
    mode_t mode;
    bool force;
    int exitCode;
  };
  const Case cases[] = {
      {0444, false, ChartExitError},
      {0444, true, ChartExitAnswered},
      {0644, false, ChartExitAnswered},
  };
  for (const Case& c : cases) {
    testing::WriteFileBytes("map.svg", "earlier");
    ASSERT_EQ(::chmod("map.svg", c.mode), 0);
    const testing::FinishedRun run = testing::RunProgramToEnd(MapTo(
        "map.svg", c.force ? std::vector<std::string>{"--force"} : std::vector<std::string>{}));
    EXPECT_EQ(run.end.code, c.exitCode) << std::oct << c.mode << " " << c.force;
    EXPECT_EQ(run.errors, c.exitCode == ChartExitError
                              ? "halcyra-chart: the map was not written: map.svg is read-only "
                                "(--force replaces it)\n"
                              : "")
        << std::oct << c.mode;
    EXPECT_EQ(testing::ReadFileBytes("map.svg"),
              c.exitCode == ChartExitError ? std::string("earlier") : picture_);
    EXPECT_EQ(fs::status("map.svg").permissions(), static_cast<fs::perms>(c.mode));
    fs::remove("map.svg");
  }
}

// Root's map named after another user's link in a shared folder (/tmp) is
// refused with one line and exit status 2, root's file left as it was,
// whatever the system's own protection of such links says; root's own
// link there is followed.
TEST_F(MapFileTest, AnotherUsersLinkInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's link";
  LinkInSharedFolder("shared/theirs.svg", testing::SpareUser);
  const testing::FinishedRun refused = testing::RunProgramToEnd(MapTo("shared/theirs.svg"));
  EXPECT_EQ(refused.end.code, ChartExitError);
  EXPECT_EQ(refused.errors,
            "halcyra-chart: the map was not written: shared/theirs.svg leads through another "
            "user's symbolic link in a shared folder\n");
  EXPECT_EQ(testing::ReadFileBytes("precious.svg"), "root's");
  EXPECT_TRUE(fs::is_symlink("shared/theirs.svg"));

  LinkInSharedFolder("shared/mine.svg", 0);
  const testing::FinishedRun followed = testing::RunProgramToEnd(MapTo("shared/mine.svg"));
  EXPECT_EQ(followed.end.code, ChartExitAnswered) << followed.errors;
  EXPECT_EQ(testing::ReadFileBytes("precious.svg"), picture_);
  EXPECT_TRUE(fs::is_symlink("shared/mine.svg"));
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"precious.svg", "shared"}));
  EXPECT_EQ(FolderListing("shared"), (std::vector<std::string>{"mine.svg", "theirs.svg"}));
}

// Two runs writing one new name at once: the first to finish takes it, and
// the other keeps that file and gives its reason once, on one line.
TEST_F(MapFileTest, SecondOfTwoRunsToANewNameSaysWhyOnce) {
  testing::ProgramOptions slow = MapTo("new.svg");
  slow.arguments.resize(2);  // the whole universe, whose drawing takes a while
  slow.arguments.insert(slow.arguments.end(), {"-o", "new.svg"});
  const testing::ProgramRun late = testing::StartProgram(slow);
  ASSERT_GT(late.pid, 0);
  // Held while its new file is open, until the other run has finished.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (testing::UnnamedFilesOf(late.pid, ".").empty() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(::kill(late.pid, SIGSTOP), 0);
  const testing::FinishedRun first = testing::RunProgramToEnd(MapTo("new.svg"));
  EXPECT_EQ(first.end.code, ChartExitAnswered) << first.errors;
  ::kill(late.pid, SIGCONT);
  const std::string errors = testing::ReadToEnd(late.errors);
  const testing::ProcessEnd end = testing::WaitForEnd(late.pid, 60s);
  ::close(late.output);
  ::close(late.errors);
  EXPECT_EQ(end.code, ChartExitError);
  EXPECT_EQ(errors,
            "halcyra-chart: the map was not saved: a file new.svg appeared while it was being "
            "written\n");
  EXPECT_EQ(testing::ReadFileBytes("new.svg"), picture_);
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"new.svg"});
}

}  // namespace
}  // namespace halcyra
