#include "traffic/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_fixture.h"
#include "files/new_file_fixture.h"
#include "files/scratch_folder_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using testing::FolderListing;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Every test works in a fresh folder of its own, with relative names.
class ReportFileTest : public ::testing::Test {
 protected:
  struct Asked {
    std::string name;                      // the accepted name; empty when the program ended
    int exitCode = testing::NoProgramEnd;  // the exit code when the program ended
    bool replaces = false;
    std::string output;
  };

  // Asks with the given typed answers.
  static Asked Ask(const std::string& answers) {
    testing::ScriptedConsole asker(answers);
    Asked asked;
    asked.exitCode = testing::ExitCodeOf([&] {
      asked.name = AskReportFileName(asker.console, "File name for report?  ", "traffic.txt",
                                     &asked.replaces);
    });
    asked.output = asker.Output();
    return asked;
  }

  static constexpr std::string_view Prompt = "File name for report?  [traffic.txt]  ";

  testing::ScratchFolder scratch_;
};

std::string FatalReportOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.exitCode == ExitFatal ? end.message : "<ended in order>";
  }
  return "<went on>";
}

TEST_F(ReportFileTest, EmptyAnswerTakesTheDefaultName) {
  const Asked asked = Ask("\n");
  EXPECT_EQ(asked.name, "traffic.txt");
  EXPECT_FALSE(asked.replaces);
  EXPECT_EQ(asked.output, Prompt);
  EXPECT_FALSE(fs::exists("traffic.txt"));  // asking creates nothing
}

TEST_F(ReportFileTest, ExistingFileIsTakenOnlyAfterAYesToOverwrite) {
  WriteFileBytes("old.txt", "keep me");
  const Asked asked = Ask("old.txt\nn\nold.txt\ny\n");
  EXPECT_EQ(asked.name, "old.txt");
  EXPECT_TRUE(asked.replaces);
  const std::string again = "File already exists! Overwrite? ";
  EXPECT_EQ(asked.output, std::string(Prompt) + again + std::string(Prompt) + again);
  EXPECT_EQ(ReadFileBytes("old.txt"), "keep me");
}

TEST_F(ReportFileTest, NamesThatCannotBeCreatedAreAskedForAgainWithoutAWord) {
  fs::create_directories("folder");
  WriteFileBytes("plain", "x");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  // A name one character too long whose first 255 characters would do.
  const std::string tooLong = std::string(MaxTextLength, 'n') + "x";
  const std::string unusable[] = {
      "missing/report.txt",  // a directory part that does not exist
      "folder",              // a directory
      "folder/",
      "plain/report.txt",  // a file used as a directory
      "pipe",
      tooLong,
      tooLong + std::string(100, 'y'),
  };
  for (const std::string& name : unusable) {
    const Asked asked = Ask(name + "\nfolder/report.txt\n");
    EXPECT_EQ(asked.name, "folder/report.txt") << name;
    EXPECT_EQ(asked.output, std::string(Prompt) + std::string(Prompt)) << name;
  }
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"folder", "pipe", "plain"}));
  // The longest name that is kept is usable.
  const std::string longest(MaxTextLength, 'n');
  EXPECT_EQ(Ask(longest + "\n").name, longest);
}

TEST_F(ReportFileTest, RefusedAccessIsAskedForAgain) {
  if (::geteuid() == 0) GTEST_SKIP() << "access is never refused to root";
  fs::create_directories("locked");
  fs::permissions("locked", fs::perms::none);
  const Asked asked = Ask("locked/report.txt\n\n");
  EXPECT_EQ(asked.name, "traffic.txt");
  EXPECT_EQ(asked.output, std::string(Prompt) + std::string(Prompt));
}

TEST_F(ReportFileTest, AbortAndEndedInputEndTheProgramInOrder) {
  const Asked aborted = Ask("abort\n");
  EXPECT_EQ(aborted.exitCode, ExitOrderly);
  EXPECT_EQ(aborted.output, Prompt);
  const Asked ended = Ask("");
  EXPECT_EQ(ended.exitCode, ExitOrderly);
  EXPECT_EQ(ended.output, Prompt);
  // With a capital letter it is an ordinary name.
  EXPECT_EQ(Ask("Abort\n").name, "Abort");
  EXPECT_FALSE(fs::exists("abort"));
}

// Writes a two-line report to name through a report file.
void WriteTwoLines(const std::string& name, bool replaces) {
  ReportFile report;
  OpenReportFile(report, name, replaces);
  WriteReport(report.stream, "one");
  WriteReportLineEnd(report.stream);
  WriteReportLine(report.stream, "two");
  CloseReportFile(report);
}

TEST_F(ReportFileTest, ReportTakesItsNameOnlyWhenComplete) {
  WriteFileBytes("traffic.txt", "earlier report\r\n");
  {
    ReportFile report;
    OpenReportFile(report, "traffic.txt", true);
    WriteReportLine(report.stream, "one");
    // While it is written, the earlier report stands whole under the name
    // and the new one lies beside it, in the same folder, with no name yet.
    EXPECT_EQ(ReadFileBytes("traffic.txt"), "earlier report\r\n");
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"traffic.txt"});
    const std::vector<fs::path> during = testing::UnnamedFilesOf(::getpid(), ".");
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(ReadFileBytes(during[0]), "one\r\n");
    WriteReportLine(report.stream, "two");
    CloseReportFile(report);
  }
  EXPECT_EQ(ReadFileBytes("traffic.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"traffic.txt"});
  // A name that held no file gets one.
  WriteTwoLines("new.txt", false);
  EXPECT_EQ(ReadFileBytes("new.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"new.txt", "traffic.txt"}));
}

// A report that is never closed, because the program ends while it is being
// written, leaves the earlier report as it was and nothing beside it.
TEST_F(ReportFileTest, ReportLeftUnfinishedIsRemoved) {
  WriteFileBytes("traffic.txt", "earlier report\r\n");
  for (const bool existed : {true, false}) {
    const std::string name = existed ? "traffic.txt" : "new.txt";
    EXPECT_EQ(testing::ExitCodeOf([&] {
                ReportFile report;
                OpenReportFile(report, name, existed);
                WriteReportLine(report.stream, "part of a report");
                Fatal("the console failed");
              }),
              ExitFatal);
    EXPECT_EQ(ReadFileBytes("traffic.txt"), "earlier report\r\n");
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"traffic.txt"});
  }
}

// The name is free when the question is asked but a file of that name turns
// up before the report is complete (another run, say): that file is kept and
// the run fails rather than destroy it without a word.
TEST_F(ReportFileTest, FileThatAppearedMeanwhileIsLeftAlone) {
  for (const bool beforeOpening : {false, true}) {
    fs::remove("traffic.txt");
    std::string report;
    if (beforeOpening) WriteFileBytes("traffic.txt", "another run's report\r\n");
    report = FatalReportOf([&] {
      ReportFile file;
      OpenReportFile(file, "traffic.txt", false);
      WriteReportLine(file.stream, "this run's report");
      if (!beforeOpening) WriteFileBytes("traffic.txt", "another run's report\r\n");
      CloseReportFile(file);
    });
    EXPECT_EQ(report,
              "the report was not saved: a file traffic.txt appeared while it was being written")
        << beforeOpening;
    EXPECT_EQ(ReadFileBytes("traffic.txt"), "another run's report\r\n") << beforeOpening;
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"traffic.txt"}) << beforeOpening;
  }
}

// The new report keeps the permissions of the one it replaces. (A new
// name gets those of any new file, by the mask the program started with:
// ReportFilePlaceTest runs the program under one.)
TEST_F(ReportFileTest, ReplacedReportKeepsItsPermissions) {
  WriteFileBytes("shared.txt", "earlier report\r\n");
  fs::permissions("shared.txt", fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
  WriteTwoLines("shared.txt", true);
  EXPECT_EQ(fs::status("shared.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read |
                                                        fs::perms::others_read);
}

// A name that is a symbolic link: the file it leads to is replaced, and the
// link stays as it was, also when it leads to no file yet or through other
// links; no file is left beside the link or the file.
TEST_F(ReportFileTest, SymbolicLinkKeepsLeadingToTheNewReport) {
  fs::create_directories("reports/old");
  WriteFileBytes("reports/old/real.txt", "earlier report\r\n");
  fs::create_symlink("old/real.txt", "reports/relative.txt");  // relative to its own folder
  fs::create_symlink("reports/relative.txt", "chain.txt");
  fs::create_symlink(fs::absolute("reports/old/real.txt"), "absolute.txt");
  fs::create_symlink("reports/old/none.txt", "dangling.txt");
  struct Case {
    const char* name;
    bool replaces;
    const char* file;  // where the report lands
  };
  const Case cases[] = {
      {"reports/relative.txt", true, "reports/old/real.txt"},
      {"chain.txt", true, "reports/old/real.txt"},
      {"absolute.txt", true, "reports/old/real.txt"},
      {"dangling.txt", false, "reports/old/none.txt"},
  };
  for (const Case& c : cases) {
    WriteTwoLines(c.name, c.replaces);
    EXPECT_EQ(ReadFileBytes(c.file), "one\r\ntwo\r\n") << c.name;
    EXPECT_TRUE(fs::is_symlink(c.name)) << c.name;
    WriteFileBytes(c.file, "earlier report\r\n");
  }
  EXPECT_EQ(fs::read_symlink("reports/relative.txt"), "old/real.txt");
  EXPECT_EQ(fs::read_symlink("chain.txt"), "reports/relative.txt");
  EXPECT_EQ(FolderListing(),
            (std::vector<std::string>{"absolute.txt", "chain.txt", "dangling.txt", "reports"}));
  EXPECT_EQ(FolderListing("reports"), (std::vector<std::string>{"old", "relative.txt"}));
  EXPECT_EQ(FolderListing("reports/old"), (std::vector<std::string>{"none.txt", "real.txt"}));
}

// A device cannot be replaced: it is written directly, and nothing is made
// beside it. So is what a name such as /dev/stdout leads to when that is no
// regular file.
TEST_F(ReportFileTest, DeviceIsWrittenDirectly) {
  if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null here";
  const std::vector<std::string> before = FolderListing("/dev");
  WriteTwoLines("/dev/null", true);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(FolderListing("/dev"), before);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  WriteTwoLines("/dev/fd/" + std::to_string(ends[1]), true);
  ::close(ends[1]);
  char received[64];
  const ssize_t count = ::read(ends[0], received, sizeof received);
  ::close(ends[0]);
  EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(count, 0))),
            "one\r\ntwo\r\n");
}

// Every write goes to the file when it is made, so the first one that fails
// ends the program, not the close after hundreds more.
TEST_F(ReportFileTest, FirstFailedWriteIsFatal) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  ReportFile report;
  OpenReportFile(report, "/dev/full", true);
  EXPECT_EQ(FatalReportOf([&] { WriteReport(report.stream, "x"); }),
            "write error on the report file /dev/full: No space left on device");
}

TEST_F(ReportFileTest, FailedCreateOrWriteIsFatal) {
  EXPECT_EQ(FatalReportOf([] {
              ReportFile report;
              OpenReportFile(report, "missing/out.txt", false);
            }),
            "cannot create the report file missing/out.txt: No such file or directory");
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(testing::ExitCodeOf([&] { WriteReport(broken, "x"); }), ExitFatal);
}

}  // namespace
}  // namespace halcyra
