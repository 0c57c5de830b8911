#include "traffic/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "shell/session_case.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;

// A fresh directory for the files of one test, removed afterwards.
class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("halcyra-report-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(directory_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(directory_, ignored);
  }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  struct Asked {
    std::string name;   // the accepted name; empty when the program ended
    int exitCode = -1;  // the exit code when the program ended
    std::string output;
  };

  // Asks with the given typed answers; the default name lies in the test's directory.
  Asked Ask(const std::string& answers) const {
    std::istringstream in(answers);
    std::ostringstream out;
    Console console{in, out};
    Asked asked;
    try {
      asked.name = AskReportFileName(console, "File name for report?  ", Path("traffic.txt"));
    } catch (const ProgramEnd& end) {
      asked.exitCode = end.exitCode;
    }
    asked.output = out.str();
    return asked;
  }

  std::string Prompt() const { return "File name for report?  [" + Path("traffic.txt") + "]  "; }

  fs::path directory_;
};

TEST_F(ReportFileTest, EmptyAnswerTakesTheDefaultName) {
  const Asked asked = Ask("\n");
  EXPECT_EQ(asked.name, Path("traffic.txt"));
  EXPECT_EQ(asked.output, Prompt());
  EXPECT_FALSE(fs::exists(Path("traffic.txt")));  // asking creates nothing
}

TEST_F(ReportFileTest, ExistingFileIsTakenOnlyAfterAYesToOverwrite) {
  std::ofstream(Path("old.txt")) << "keep me";
  const Asked asked = Ask(Path("old.txt") + "\nn\n" + Path("old.txt") + "\ny\n");
  EXPECT_EQ(asked.name, Path("old.txt"));
  const std::string again = "File already exists! Overwrite? ";
  EXPECT_EQ(asked.output, Prompt() + again + Prompt() + again);
  EXPECT_EQ(ReadFileBytes(Path("old.txt")), "keep me");
}

TEST_F(ReportFileTest, NamesThatCannotBeCreatedAreAskedForAgainWithoutAWord) {
  fs::create_directories(Path("folder"));
  std::ofstream(Path("plain")) << "x";
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const std::string unusable[] = {
      Path("missing/report.txt"),  // a directory part that does not exist
      Path("folder"),              // a directory
      Path("folder/"),
      Path("plain/report.txt"),  // a file used as a directory
  };
  for (const std::string& name : unusable) {
    const Asked asked = Ask(name + "\n" + Path("folder/report.txt") + "\n");
    EXPECT_EQ(asked.name, Path("folder/report.txt")) << name;
    EXPECT_EQ(asked.output, Prompt() + Prompt()) << name;
  }
}

TEST_F(ReportFileTest, RefusedAccessIsAskedForAgain) {
  if (::geteuid() == 0) GTEST_SKIP() << "access is never refused to root";
  fs::create_directories(Path("locked"));
  fs::permissions(Path("locked"), fs::perms::none);
  const Asked asked = Ask(Path("locked/report.txt") + "\n\n");
  EXPECT_EQ(asked.name, Path("traffic.txt"));
  EXPECT_EQ(asked.output, Prompt() + Prompt());
}

TEST_F(ReportFileTest, AbortAndEndedInputEndTheProgramInOrder) {
  const Asked aborted = Ask("abort\n");
  EXPECT_EQ(aborted.exitCode, ExitOrderly);
  EXPECT_EQ(aborted.output, Prompt());
  const Asked ended = Ask("");
  EXPECT_EQ(ended.exitCode, ExitOrderly);
  EXPECT_EQ(ended.output, Prompt());
  // With a capital letter it is an ordinary name.
  const Asked capital = Ask(Path("Abort") + "\n");
  EXPECT_EQ(capital.name, Path("Abort"));
}

int ExitCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

TEST_F(ReportFileTest, WritesLinesWithCarriageReturnAndLineFeed) {
  std::ofstream report;
  CreateReportFile(report, Path("out.txt"));
  WriteReport(report, "one");
  WriteReportLineEnd(report);
  WriteReportLine(report, "two");
  CloseReportFile(report);
  EXPECT_EQ(ReadFileBytes(Path("out.txt")), "one\r\ntwo\r\n");
  // Created again, the file is replaced.
  CreateReportFile(report, Path("out.txt"));
  CloseReportFile(report);
  EXPECT_EQ(ReadFileBytes(Path("out.txt")), "");
}

TEST_F(ReportFileTest, FailedCreateOrWriteIsFatal) {
  std::ofstream report;
  EXPECT_EQ(ExitCodeOf([&] { CreateReportFile(report, Path("missing/out.txt")); }), ExitFatal);
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(ExitCodeOf([&] { WriteReport(broken, "x"); }), ExitFatal);
}

TEST_F(ReportFileTest, FailureToWriteOutTheLastPartIsFatal) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  std::ofstream report;
  CreateReportFile(report, "/dev/full");
  WriteReportLine(report, "a line that stays in the buffer until the close");
  EXPECT_EQ(ExitCodeOf([&] { CloseReportFile(report); }), ExitFatal);
}

}  // namespace
}  // namespace halcyra
