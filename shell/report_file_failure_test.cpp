// The whole program, run in-process, when the report file of menu item T
// fails; the dialogue itself is covered by the session cases under traffic/sessions/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/console.h"
#include "shell/session_case.h"

namespace halcyra {
namespace {

// Runs the program on an empty universe (no database named) with the typed input.
SessionOutcome RunOnEmptyUniverse(const std::string& typed) {
  return RunTyped({}, "\n" + typed);
}

TEST(ReportFailureTest, ReportThatCannotBeCreatedStopsTheProgramBeforeTheComputation) {
  // A missing file in an existing directory passes the name test; the
  // process file system refuses to create it.
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "needs /proc";
  const SessionOutcome outcome = RunOnEmptyUniverse("t\nn\n2\ny\ny\n/proc/halcyra-report.txt\nq\n");
  EXPECT_EQ(outcome.exitCode, ExitFatal);
  // The report ends with the platform's reason, whose wording varies.
  const std::string report =
      "File name for report?  [traffic.txt]  \n"
      "halcyra: cannot create the report file /proc/halcyra-report.txt: ";
  const std::size_t at = outcome.output.rfind(report);
  ASSERT_NE(at, std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find('\n', at + report.size()), outcome.output.size() - 1);
}

}  // namespace
}  // namespace halcyra
