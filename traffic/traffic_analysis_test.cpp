// Menu item T when the report file fails; the dialogue itself is covered by
// the session cases under traffic/sessions/.
#include "traffic/traffic_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shell/program.h"

namespace halcyra {
namespace {

struct Outcome {
  int exitCode;
  std::string output;
};

// Runs the program on an empty universe (no database named) with the typed input.
Outcome RunOnEmptyUniverse(const std::string& typed) {
  std::istringstream in("\n" + typed);
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> noArguments;
  const int exitCode = RunProgram(noArguments, in, out, err);
  return {exitCode, out.str()};
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(TrafficAnalysisTest, ReportThatCannotBeWrittenOutStopsTheProgram) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  // /dev/full exists, so it is written after a yes: the first write to it,
  // the heading, fails at once, right after the heading on the console.
  const Outcome outcome = RunOnEmptyUniverse("t\nn\n2\ny\ny\n/dev/full\ny\nq\n");
  EXPECT_EQ(outcome.exitCode, ExitFatal);
  EXPECT_TRUE(
      EndsWith(outcome.output,
               "File already exists! Overwrite? "
               " sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob sctr prob\n"
               "halcyra: write error on the report file /dev/full: No space left on device\n"))
      << outcome.output;
}

TEST(TrafficAnalysisTest, ReportThatCannotBeCreatedStopsTheProgramBeforeTheComputation) {
  // A missing file in an existing directory passes the name test; the
  // process file system refuses to create it.
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "needs /proc";
  const Outcome outcome = RunOnEmptyUniverse("t\nn\n2\ny\ny\n/proc/halcyra-report.txt\nq\n");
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
