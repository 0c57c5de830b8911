// The traffic report file of the built program under real faults: signals
// while the report is being written, a full disk, two runs writing one name.
// After each, the earlier report is as it was, byte for byte, and nothing is
// left beside it.
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/new_file_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "shell/session_case.h"
#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ProcessEnd;
using testing::ProgramOptions;
using testing::ProgramRun;
using testing::WriteFileBytes;

constexpr std::string_view EarlierReport = "earlier report\r\n";
// T in the long form to traffic.txt, which exists and is replaced.
constexpr std::string_view LongReportOverEarlier = "t\nn\n1\ny\nn\n\ny\nq\n";
constexpr std::string_view ShortReportOverEarlier = "t\nn\n1\ny\ny\n\ny\nq\n";
constexpr int SmallPipe = 4096;  // holds the console output up to the listing's first lines

using testing::FolderListing;

// The files beside the report's name, named after it, that a run is writing.
std::vector<fs::path> PartialReports(const std::string& name) {
  std::vector<fs::path> partial;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string file = entry.path().filename().string();
    if (file.size() > name.size() && file.rfind(name + ".", 0) == 0) partial.push_back(file);
  }
  return partial;
}

// The partial reports that the run pid is writing: its unnamed files in the
// working folder, or, where unnamed files are refused, the files named after
// name.
std::vector<fs::path> PartialReportsOf(pid_t pid, const std::string& name, bool named) {
  return named ? PartialReports(name) : testing::UnnamedFilesOf(pid, ".");
}

// The last line of the output, with its line end.
std::string LastLine(const std::string& output) {
  if (output.size() < 2) return output;
  const std::size_t before = output.rfind('\n', output.size() - 2);
  return before == std::string::npos ? output : output.substr(before + 1);
}

// The sample universe as universe.txt and an earlier report as traffic.txt.
// Each test runs twice: with the new report an unnamed file, and on a file
// system that refuses those (the parameter true), with a named one.
class ReportFaultTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(HALCYRA_SOURCE_DIR) / "examples" / "sample.txt", "universe.txt");
    WriteFileBytes("traffic.txt", std::string(EarlierReport));
  }

  static bool Named() { return GetParam(); }

  static ProgramOptions Options(std::string_view input) {
    ProgramOptions options;
    options.arguments = {"universe.txt"};
    options.input = input;
    options.outputPipeBytes = SmallPipe;
    if (Named()) options.inChild = [] { testing::RefuseUnnamedFiles(); };
    return options;
  }

  // Reads the run's console output until a partial report named after name
  // has something in it, then reads no more: the run comes to a stop on its
  // full output pipe, part-way through writing the report. Returns false if
  // no partial report was seen before the run ended.
  static bool StopWhileWritingTheReport(const ProgramRun& run, const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const fs::path& partial : PartialReportsOf(run.pid, name, Named())) {
        std::error_code ignored;
        if (fs::file_size(partial, ignored) > 0 && !ignored) {
          WaitUntilStill(run);
          return true;
        }
      }
      // No more than the pipe holds at a time, so that the run cannot get
      // far beyond the point where the partial report is first seen.
      bool ended = false;
      testing::ReadAvailable(run.output, 1ms, ended, SmallPipe);
      if (ended) return false;
    }
    return false;
  }

  // Waits until the run has stopped writing to its output pipe (the pipe is
  // full, or what it holds no longer grows), so that it waits to write.
  static void WaitUntilStill(const ProgramRun& run) {
    const int capacity = ::fcntl(run.output, F_GETPIPE_SZ);
    int held = -1;
    int stillFor = 0;
    for (int i = 0; i < 2000 && stillFor < 50; ++i) {
      int waiting = 0;
      ::ioctl(run.output, FIONREAD, &waiting);
      if (waiting >= capacity) return;
      stillFor = waiting == held ? stillFor + 1 : 0;
      held = waiting;
      std::this_thread::sleep_for(2ms);
    }
  }

  testing::ScratchFolder scratch_;
};

// Each of the signals that end a run, and a reader of the console output that
// goes away, while the report is being written: the run ends as that signal
// ends it, and the partial report is gone (an unnamed one with the run, a
// named one removed by the run as the signal comes).
TEST_P(ReportFaultTest, SignalWhileWritingLeavesTheEarlierReport) {
  struct Case {
    const char* name;
    int signal;  // sent to the run; 0 to close the reading end of its output
    int endedBy;
  };
  const Case cases[] = {
      {"interrupt", SIGINT, SIGINT},
      {"termination", SIGTERM, SIGTERM},
      {"hang-up", SIGHUP, SIGHUP},
      {"quit", SIGQUIT, SIGQUIT},
      {"reader went away", 0, SIGPIPE},
      // and the rest whose default action ends a program
      {"alarm", SIGALRM, SIGALRM},
      {"user 1", SIGUSR1, SIGUSR1},
      {"user 2", SIGUSR2, SIGUSR2},
      {"virtual timer", SIGVTALRM, SIGVTALRM},
      {"profiling timer", SIGPROF, SIGPROF},
      {"CPU time", SIGXCPU, SIGXCPU},
      {"power", SIGPWR, SIGPWR},
      {"abort", SIGABRT, SIGABRT},
      {"real-time", SIGRTMIN + 1, SIGRTMIN + 1},
      {"last real-time", SIGRTMAX, SIGRTMAX},
  };
  for (const Case& c : cases) {
    const ProgramRun run = testing::StartProgram(Options(LongReportOverEarlier));
    ASSERT_GT(run.pid, 0);
    EXPECT_TRUE(StopWhileWritingTheReport(run, "traffic.txt")) << c.name;
    if (c.signal != 0) {
      ::kill(run.pid, c.signal);
    } else {
      ::close(run.output);
    }
    const ProcessEnd end = testing::WaitForEnd(run.pid, 30s);
    if (c.signal != 0) ::close(run.output);
    ::close(run.errors);
    EXPECT_FALSE(end.hung) << c.name;
    EXPECT_EQ(end.signal, c.endedBy) << c.name;
    EXPECT_EQ(ReadFileBytes("traffic.txt"), EarlierReport) << c.name;
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"traffic.txt", "universe.txt"})) << c.name;
  }
}

// A disk that fills up while the report is written (a file size limit, with
// the signal for it ignored, so the write fails with EFBIG): one report,
// exit code 1, and whatever stood under the name stays as it was.
TEST_P(ReportFaultTest, FullDiskLeavesTheEarlierReport) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"replacing a report", std::string(LongReportOverEarlier), {"traffic.txt", "universe.txt"}},
      {"a new name", "t\nn\n1\ny\nn\nnew.txt\nq\n", {"traffic.txt", "universe.txt"}},
  };
  for (const Case& c : cases) {
    ProgramOptions options = Options(c.input);
    options.outputPipeBytes = 0;
    options.inChild = [named = Named()] {
      if (named) testing::RefuseUnnamedFiles();
      const rlimit small{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &small);
      ::signal(SIGXFSZ, SIG_IGN);
    };
    const testing::FinishedRun run = testing::RunProgramToEnd(options);
    EXPECT_TRUE(run.end.exited) << c.name;
    EXPECT_EQ(run.end.code, 1) << c.name;
    EXPECT_EQ(LastLine(run.output).rfind("halcyra: write error on the report file ", 0), 0u)
        << c.name << ": " << LastLine(run.output);
    EXPECT_NE(LastLine(run.output).find(": File too large\n"), std::string::npos) << c.name;
    EXPECT_EQ(run.errors, "") << c.name;
    EXPECT_EQ(ReadFileBytes("traffic.txt"), EarlierReport) << c.name;
    EXPECT_EQ(FolderListing(), c.files) << c.name;
  }
}

// Two runs writing one name at the same time, both told to replace it: each
// writes its own report beside it, and the name ends holding one of the two
// whole, never a mixture.
TEST_P(ReportFaultTest, TwoRunsAtOnceLeaveOneWholeReport) {
  std::vector<std::string> whole;  // each run's report, as it comes alone
  for (std::string_view input : {ShortReportOverEarlier, LongReportOverEarlier}) {
    ProgramOptions options = Options(input);
    options.outputPipeBytes = 0;
    ASSERT_EQ(testing::RunProgramToEnd(options).end.code, 0);
    whole.push_back(ReadFileBytes("traffic.txt"));
  }
  ASSERT_NE(whole[0], whole[1]);
  WriteFileBytes("traffic.txt", std::string(EarlierReport));

  const ProgramRun first = testing::StartProgram(Options(ShortReportOverEarlier));
  const ProgramRun second = testing::StartProgram(Options(LongReportOverEarlier));
  // Both stop with their partial reports open side by side.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  const auto partialReports = [&] {
    if (Named()) return PartialReports("traffic.txt").size();
    return testing::UnnamedFilesOf(first.pid, ".").size() +
           testing::UnnamedFilesOf(second.pid, ".").size();
  };
  while (partialReports() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(partialReports(), 2u);
  // Then both go on to their ends.
  bool ended[2] = {false, false};
  while (!(ended[0] && ended[1]) && std::chrono::steady_clock::now() < deadline + 60s) {
    if (!ended[0]) testing::ReadAvailable(first.output, 5ms, ended[0]);
    if (!ended[1]) testing::ReadAvailable(second.output, 5ms, ended[1]);
  }
  for (const ProgramRun& run : {first, second}) {
    const ProcessEnd end = testing::WaitForEnd(run.pid, 30s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    ::close(run.output);
    ::close(run.errors);
  }
  const std::string left = ReadFileBytes("traffic.txt");
  EXPECT_TRUE(left == whole[0] || left == whole[1]) << left.substr(0, 400);
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"traffic.txt", "universe.txt"}));
}

// The name was free when accepted, and a file of that name appears while the
// report is written (another run's report, say): that file is kept as it
// is, and the run says its own report was not saved.
TEST_P(ReportFaultTest, FileThatAppearsMeanwhileIsKept) {
  const ProgramRun run = testing::StartProgram(Options("t\nn\n1\ny\nn\nnew.txt\nq\n"));
  ASSERT_GT(run.pid, 0);
  EXPECT_TRUE(StopWhileWritingTheReport(run, "new.txt"));
  WriteFileBytes("new.txt", "another run's report\r\n");
  const std::string output = testing::ReadToEnd(run.output);
  const ProcessEnd end = testing::WaitForEnd(run.pid, 30s);
  ::close(run.output);
  ::close(run.errors);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 1);
  EXPECT_EQ(LastLine(output),
            "halcyra: the report was not saved: a file new.txt appeared while it was being "
            "written\n");
  EXPECT_EQ(ReadFileBytes("new.txt"), "another run's report\r\n");
  EXPECT_EQ(ReadFileBytes("traffic.txt"), EarlierReport);
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"new.txt", "traffic.txt", "universe.txt"}));
}

INSTANTIATE_TEST_SUITE_P(NewFiles, ReportFaultTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Named" : "Unnamed";
                         });

}  // namespace
}  // namespace halcyra
