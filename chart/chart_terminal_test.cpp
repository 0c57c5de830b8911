// The built halcyra-chart on a real terminal (a pseudo-terminal): the
// control characters of the database show as '?' in its answers and its
// warnings; a pipe gets the very bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "shell/terminal_run_fixture.h"
#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

using namespace std::chrono_literals;

TEST(ChartTerminal, ControlCharactersOfTheDatabaseShowAsQuestionMarks) {
  const testing::ScratchFolder folder;
  testing::WriteFileBytes("notes.txt", testing::UniverseWithControlsInNotes());
  const std::string warning = "halcyra-chart: notes.txt: ";
  // The text answer and the JSON one, whose strings hold C1 controls in UTF-8.
  for (const bool json : {false, true}) {
    std::vector<std::string> arguments = {"sector", "notes.txt", "1"};
    if (json) arguments.emplace_back("--json");
    testing::ProgramOptions piped;
    piped.program = HALCYRA_CHART_PROGRAM;
    piped.arguments = arguments;
    const testing::FinishedRun pipe = testing::RunProgramToEnd(piped);
    EXPECT_TRUE(pipe.end.exited) << json;
    if (!json) {
      EXPECT_NE(pipe.output.find(testing::ControlNote), std::string::npos) << pipe.output;
    }
    EXPECT_NE(pipe.errors.find(warning + std::string(testing::ControlNoteLine)), std::string::npos)
        << pipe.errors;

    testing::TerminalRun run =
        testing::StartOnTerminal({.program = HALCYRA_CHART_PROGRAM, .arguments = arguments});
    ASSERT_GT(run.pid, 0);
    const testing::ProcessEnd end = testing::Finish(run, 30s);
    EXPECT_TRUE(end.exited && end.code == pipe.end.code) << json;
    const std::string shown = testing::ProgramBytes(run.shown);
    if (!json) {
      EXPECT_NE(shown.find(testing::ControlNoteShown), std::string::npos) << shown;
    }
    EXPECT_NE(shown.find(warning + std::string(testing::ControlNoteLineShown)), std::string::npos)
        << shown;
    EXPECT_EQ(testing::FirstControlCharacter(shown), std::string::npos) << shown;
    // Nothing else changed: the warnings come first, then the answer.
    EXPECT_EQ(shown, TerminalText(pipe.errors) + TerminalText(pipe.output)) << json;
  }
}

// The map's progress line, on the terminal only: a map drawn within a
// second shows none; a whole 20,000-sector map, which takes seconds, shows
// its step and clears the line at the end.
TEST(ChartTerminal, TheMapShowsItsStepOnlyOnceItHasTakenASecond) {
  const testing::ScratchFolder folder;
  const std::string large = std::string(HALCYRA_TEST_UNIVERSES) + "/realistic-20000.txt";
  struct Case {
    std::vector<std::string> arguments;
    bool shown;
  };
  const Case cases[] = {
      {{"map", testing::SamplePath(), "--around", "1", "--depth", "1", "-o", "near.svg"}, false},
      {{"map", large, "--sectors", "20000", "-o", "whole.svg"}, true},
  };
  for (const Case& c : cases) {
    testing::TerminalRun run =
        testing::StartOnTerminal({.program = HALCYRA_CHART_PROGRAM, .arguments = c.arguments});
    ASSERT_GT(run.pid, 0);
    const testing::ProcessEnd end = testing::Finish(run, 120s);
    EXPECT_TRUE(end.exited && end.code == 0) << c.arguments[1] << ": " << run.shown;
    // The line and, after the last one, the clearing of it (a sanitizer's
    // report may follow).
    const std::size_t last = run.shown.rfind("\rmap: ");
    if (c.shown) {
      const std::string line = "\rmap: layout and rendering...\x1b[K";
      EXPECT_NE(run.shown.find(line), std::string::npos) << run.shown;
      ASSERT_NE(last, std::string::npos);
      EXPECT_NE(run.shown.find("\r\x1b[K", last + 1), std::string::npos) << run.shown;
    } else {
      EXPECT_EQ(last, std::string::npos) << run.shown;
    }
  }
}

// The threaded traffic's progress on a terminal: the searches on several
// threads end, the program with them (a counter of the sources done that
// fell behind would keep it waiting for ever: the deadline ends it, and the
// test fails), and each progress line counts up to all the sources at most,
// the last one cleared.
TEST(ChartTerminal, ThreadedTrafficEndsAndClearsItsProgress) {
  const std::string large = std::string(HALCYRA_TEST_UNIVERSES) + "/realistic-20000.txt";
  testing::TerminalRun run = testing::StartOnTerminal(
      {.program = HALCYRA_CHART_PROGRAM,
       .arguments = {"traffic", large, "--sectors", "20000", "--threads", "3", "--limit", "3"}});
  ASSERT_GT(run.pid, 0);
  const testing::ProcessEnd end = testing::Finish(run, 120s);
  ASSERT_FALSE(end.hung) << "still searching after the deadline: " << run.shown;
  EXPECT_TRUE(end.exited && end.code == 0) << run.shown;
  EXPECT_NE(run.shown.find("Traffic with port-heavy weights, the busiest first (3 of "),
            std::string::npos)
      << run.shown;
  const std::string prefix = "\rtraffic: ";
  long long previous = 0;
  long long all = -1;
  std::size_t last = std::string::npos;
  for (std::size_t at = run.shown.find(prefix); at != std::string::npos;
       at = run.shown.find(prefix, at + 1)) {
    long long done = 0;
    long long of = 0;
    ASSERT_EQ(std::sscanf(run.shown.c_str() + at + prefix.size(), "%lld of %lld", &done, &of), 2)
        << run.shown.substr(at, 60);
    EXPECT_LE(previous, done);
    EXPECT_LE(done, of);
    if (all != -1) {
      EXPECT_EQ(of, all);
    }
    previous = done;
    all = of;
    last = at;
  }
  if (last != std::string::npos) {
    EXPECT_NE(run.shown.find("\r\x1b[K", last + 1), std::string::npos) << run.shown;
  }
}

}  // namespace
}  // namespace halcyra
