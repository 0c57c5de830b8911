// The traffic report file of the built program where its name leads: the
// program's own output stream, a file of another user, a read-only file, a
// folder the user cannot write; and kills at any moment of the writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "files/new_file_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "shell/built_program_fixture.h"
#include "shell/session_case.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ProgramOptions;
using testing::WriteFileBytes;

// T in the long form, short form, to the name typed, which exists.
std::string LongReportTo(const std::string& name) {
  return "t\nn\n1\ny\nn\n" + name + "\ny\nq\n";
}

using testing::FolderListing;

class ReportFilePlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(HALCYRA_SOURCE_DIR) / "examples" / "sample.txt", "universe.txt");
  }

  static ProgramOptions Options(const std::string& input) {
    ProgramOptions options;
    options.arguments = {"universe.txt"};
    options.input = input;
    return options;
  }

  // The whole report and the console output of a run that writes it to a
  // regular file that exists.
  static void WholeReport(std::string& report, std::string& console) {
    WriteFileBytes("whole.txt", "earlier\r\n");
    const testing::FinishedRun run = testing::RunProgramToEnd(Options(LongReportTo("whole.txt")));
    ASSERT_EQ(run.end.code, 0) << run.output;
    report = ReadFileBytes("whole.txt");
    console = run.output;
    fs::remove("whole.txt");
  }

  testing::ScratchFolder scratch_;
};

// Splits what a run wrote to one file into the report's lines (those ending
// in CR LF) and the console's, each in its order.
void SplitLog(const std::string& log, std::string& report, std::string& console) {
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    end = end == std::string::npos ? log.size() : end + 1;
    const std::string line = log.substr(start, end - start);
    (line.ends_with("\r\n") ? report : console) += line;
    start = end;
  }
}

// A report named after the program's own output (standard output or error
// appended to a log) is written through that stream: the log keeps what it
// held, and the report follows whole, once complete: after the console's
// listing, never among its lines.
TEST_F(ReportFilePlaceTest, NameOfTheOutputStreamAppendsToIt) {
  std::string report;
  std::string console;
  WholeReport(report, console);
  struct Case {
    const char* name;
    int stream;  // the descriptor appended to the log
  };
  const Case cases[] = {
      {"/dev/stdout", 1}, {"/dev/fd/1", 1}, {"/proc/self/fd/1", 1}, {"log", 1}, {"/dev/stderr", 2},
  };
  for (const Case& c : cases) {
    WriteFileBytes("log", "an earlier line\n");
    ProgramOptions options = Options(LongReportTo(c.name));
    const int stream = c.stream;
    options.inChild = [stream] {
      const int log = ::open("log", O_WRONLY | O_APPEND);
      ::dup2(log, stream);
      ::close(log);
    };
    const testing::FinishedRun run = testing::RunProgramToEnd(options);
    EXPECT_EQ(run.end.code, 0) << c.name << ": " << run.output;
    const std::string log = ReadFileBytes("log");
    ASSERT_TRUE(log.starts_with("an earlier line\n")) << c.name;
    std::string logReport;
    std::string logConsole;
    SplitLog(log.substr(16), logReport, logConsole);
    EXPECT_EQ(logReport, report) << c.name;
    EXPECT_EQ(logConsole + run.output, console) << c.name;
    const std::size_t reportAt = log.find(report);
    ASSERT_NE(reportAt, std::string::npos) << c.name << ": the report came in pieces";
    // What follows it on the same stream is the menu after the listing.
    const std::string after = log.substr(reportAt + report.size());
    EXPECT_TRUE(after.empty() || after.starts_with("(universe) [C, D, Q, S, T, B] Your choice?"))
        << c.name << ": " << after.substr(0, 200);
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"log", "universe.txt"})) << c.name;
  }
}

// A new report gets the mode bits the mask the program started with leaves.
TEST_F(ReportFilePlaceTest, NewReportTakesTheMaskTheProgramStartedWith) {
  for (const mode_t mask : {mode_t{027}, mode_t{077}, mode_t{0}}) {
    ProgramOptions options = Options("t\nn\n1\ny\ny\nnew.txt\nq\n");
    options.inChild = [mask] { ::umask(mask); };
    const testing::FinishedRun run = testing::RunProgramToEnd(options);
    EXPECT_EQ(run.end.code, 0) << run.output;
    struct stat status {};
    ASSERT_EQ(::stat("new.txt", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    fs::remove("new.txt");
  }
}

// Root's report named after another user's link in a shared folder (/tmp)
// that leads to root's own file: the run ends with one line and exit
// status 1, and root's file stays as it was, whatever the system's own
// protection of such links says.
TEST_F(ReportFilePlaceTest, AnotherUsersLinkInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's link";
  fs::create_directories("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  WriteFileBytes("precious.txt", "root's\r\n");
  fs::create_symlink(fs::absolute("precious.txt"), "shared/traffic.txt");
  ASSERT_EQ(::lchown("shared/traffic.txt", testing::SpareUser, testing::SpareGroup), 0);
  const testing::FinishedRun run =
      testing::RunProgramToEnd(Options(LongReportTo("shared/traffic.txt")));
  EXPECT_EQ(run.end.code, 1);
  EXPECT_TRUE(run.output.ends_with(
      "Overwrite? \nhalcyra: shared/traffic.txt leads through another user's symbolic link in a "
      "shared folder\n"))
      << run.output.substr(run.output.size() - std::min<std::size_t>(200, run.output.size()));
  EXPECT_EQ(ReadFileBytes("precious.txt"), "root's\r\n");
  EXPECT_TRUE(fs::is_symlink("shared/traffic.txt"));
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"precious.txt", "shared", "universe.txt"}));
}

// As root, the new report is given the owner and group of the one it
// replaces, and its rwx bits without the set-id and sticky bits.
TEST_F(ReportFilePlaceTest, AnotherUsersReportKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  WriteFileBytes("traffic.txt", "earlier\r\n");
  ASSERT_EQ(::chown("traffic.txt", testing::SpareUser, testing::SpareGroup), 0);
  ASSERT_EQ(::chmod("traffic.txt", 07751), 0);
  const testing::FinishedRun run = testing::RunProgramToEnd(Options(LongReportTo("")));
  EXPECT_EQ(run.end.code, 0) << run.output;
  struct stat status {};
  ASSERT_EQ(::stat("traffic.txt", &status), 0);
  EXPECT_EQ(status.st_uid, testing::SpareUser);
  EXPECT_EQ(status.st_gid, testing::SpareGroup);
  EXPECT_EQ(status.st_mode & 07777, 0751u);
  EXPECT_NE(ReadFileBytes("traffic.txt"), "earlier\r\n");
}

// Run as another user, since root may write anything: a read-only report is
// replaced after the yes to "Overwrite?" and stays read-only; a writable
// report in a folder the user cannot write is kept, with the folder named.
TEST_F(ReportFilePlaceTest, ReadOnlyFilesAndFoldersOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  ASSERT_EQ(::chmod(".", 0777), 0);
  if (!testing::SpareUserMayAccess(".", W_OK | X_OK)) {
    GTEST_SKIP() << "the spare user cannot reach the scratch folder " << scratch_.Path();
  }
  // The build may lie where the spare user cannot reach it.
  testing::SpareUserCopies copies;
  const std::string program = copies.Copy(testing::BuiltProgram);
  ASSERT_FALSE(program.empty());
  if (!copies.Reachable()) GTEST_SKIP() << "the spare user cannot reach a copy of the program";
  fs::permissions("universe.txt", fs::perms::others_read, fs::perm_options::add);
  fs::create_directories("locked");
  ASSERT_EQ(::chmod("locked", 0755), 0);  // root's: nobody cannot write in it
  WriteFileBytes("locked/traffic.txt", "earlier\r\n");
  WriteFileBytes("read-only.txt", "earlier\r\n");
  for (const char* name : {"locked/traffic.txt", "read-only.txt"}) {
    ASSERT_EQ(::chown(name, testing::SpareUser, testing::SpareGroup), 0);
  }
  ASSERT_EQ(::chmod("locked/traffic.txt", 0644), 0);
  ASSERT_EQ(::chmod("read-only.txt", 0444), 0);

  ProgramOptions readOnly = Options(LongReportTo("read-only.txt"));
  readOnly.program = program.c_str();
  readOnly.inChild = [] { testing::BecomeSpareUser(); };
  const testing::FinishedRun replaced = testing::RunProgramToEnd(readOnly);
  EXPECT_EQ(replaced.end.code, 0) << replaced.output;
  EXPECT_NE(replaced.output.find("File already exists! Overwrite? "), std::string::npos);
  EXPECT_NE(ReadFileBytes("read-only.txt"), "earlier\r\n");
  struct stat status {};
  ASSERT_EQ(::stat("read-only.txt", &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  EXPECT_EQ(status.st_uid, testing::SpareUser);

  ProgramOptions locked = Options(LongReportTo("locked/traffic.txt"));
  locked.program = program.c_str();
  locked.inChild = [] { testing::BecomeSpareUser(); };
  const testing::FinishedRun refused = testing::RunProgramToEnd(locked);
  EXPECT_EQ(refused.end.code, 1);
  EXPECT_TRUE(refused.output.ends_with(
      "halcyra: cannot write beside locked/traffic.txt: locked: Permission denied\n"))
      << refused.output.substr(refused.output.size() -
                               std::min<std::size_t>(200, refused.output.size()));
  EXPECT_EQ(ReadFileBytes("locked/traffic.txt"), "earlier\r\n");
  EXPECT_EQ(FolderListing("locked"), std::vector<std::string>{"traffic.txt"});
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"locked", "read-only.txt", "universe.txt"}));
}

// SIGKILL, which no program can catch, at random moments of runs that write
// a long report over an earlier one: afterwards the name holds the whole
// earlier report or the whole new one, and nothing else is in the folder.
// Only a kill in the instant between linking the complete report to a
// temporary name and renaming it could leave that complete copy beside it;
// such a trial is counted and its copy checked whole.
TEST_F(ReportFilePlaceTest, KillAtAnyMomentLeavesOneWholeReport) {
  std::string report;
  std::string console;
  WholeReport(report, console);
  const std::string earlier = "earlier report\r\n";
  // The console output goes to /dev/null, so that no full pipe holds a run.
  ProgramOptions options = Options(LongReportTo("traffic.txt"));
  options.inChild = [] {
    const int none = ::open("/dev/null", O_WRONLY);
    ::dup2(none, STDOUT_FILENO);
    ::close(none);
  };
  // How long a whole run takes, to draw the moments from.
  WriteFileBytes("traffic.txt", earlier);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(testing::RunProgramToEnd(options).end.code, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  ASSERT_EQ(ReadFileBytes("traffic.txt"), report);

  std::mt19937 random(18);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  constexpr int Trials = 300;
  int earlierKept = 0;
  int betweenLinkAndRename = 0;
  for (int trial = 0; trial < Trials; ++trial) {
    WriteFileBytes("traffic.txt", earlier);
    const testing::ProgramRun run = testing::StartProgram(options);
    ASSERT_GT(run.pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(run.pid, SIGKILL);
    testing::WaitForEnd(run.pid, 30s);
    ::close(run.output);
    ::close(run.errors);
    const std::string left = ReadFileBytes("traffic.txt");
    ASSERT_TRUE(left == earlier || left == report) << "trial " << trial << ": " << left.size();
    if (left == earlier) ++earlierKept;
    for (const std::string& name : FolderListing()) {
      if (name == "traffic.txt" || name == "universe.txt") continue;
      ASSERT_TRUE(name.starts_with("traffic.txt.") && left == earlier &&
                  ReadFileBytes(name) == report)
          << "trial " << trial << " left " << name;
      ++betweenLinkAndRename;
      fs::remove(name);
    }
  }
  // The moments reached into the writing and past it.
  EXPECT_GT(earlierKept, 0);
  EXPECT_LT(earlierKept, Trials);
  EXPECT_LE(betweenLinkAndRename, 3) << "the instant between link and rename is far wider";
  ::testing::Test::RecordProperty("KilledBetweenLinkAndRename", betweenLinkAndRename);
}

}  // namespace
}  // namespace halcyra
