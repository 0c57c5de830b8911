// Runs every console session kept as data under <subsystem>/sessions/<case>/:
//   input     what the player types
//   expected  the console output, byte for byte
//   exit      the exit code (0 when missing)
//   args      the command-line arguments, one per line (when missing: the
//             file universe.txt if the case has one, otherwise none)
//   after/    files the run must leave in its working directory
// Every other file of the case is copied into a fresh working directory in
// which the program runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/program.h"
#include "shell/session_case.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;

class SessionTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(SessionTest, ConsoleOutputMatches) {
  const fs::path& caseDir = GetParam();
  const SessionOutcome outcome = RunSessionCase(caseDir, ReadFileBytes(caseDir / "input"));
  EXPECT_EQ(outcome.exitCode, ExpectedExitCode(caseDir));
  EXPECT_EQ(outcome.output, ReadFileBytes(caseDir / "expected"));
  EXPECT_EQ(outcome.errors, "");  // the console takes every report
  for (const auto& [name, bytes] : outcome.filesAfter) {
    EXPECT_EQ(bytes, ReadFileBytes(caseDir / "after" / name)) << "file " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionTest, ::testing::ValuesIn(AllSessionCases()),
                         [](const auto& info) { return SessionCaseName(info.param); });

}  // namespace
}  // namespace halcyra
