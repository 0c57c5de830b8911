// The built halcyra-chart on a real terminal (a pseudo-terminal): the
// control characters of the database show as '?' in its answers and its
// warnings; a pipe gets the very bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "shell/built_program_fixture.h"
#include "shell/terminal_run_fixture.h"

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

}  // namespace
}  // namespace halcyra
