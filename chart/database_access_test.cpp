// A database the user may not read, run as the built halcyra-chart as
// another user (root may read anything): the line names the system's reason.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "files/new_file_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

TEST(DatabaseAccess, DatabaseTheUserMayNotReadGivesTheSystemsReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  const testing::ScratchFolder scratch;
  ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
  std::filesystem::copy_file(testing::SamplePath(), "locked.txt");
  ASSERT_EQ(::chmod("locked.txt", 0600), 0);  // root's
  // The build may lie where the spare user cannot reach it.
  testing::SpareUserCopies copies;
  const std::string program = copies.Copy(HALCYRA_CHART_PROGRAM);
  ASSERT_FALSE(program.empty());
  if (!copies.Reachable()) GTEST_SKIP() << "the spare user cannot reach a copy of the program";
  for (const char* command : {"deadends", "map"}) {
    testing::ProgramOptions options;
    options.program = program.c_str();
    options.arguments = {command, "locked.txt"};
    options.inChild = [] { testing::BecomeSpareUser(); };
    const testing::FinishedRun run = testing::RunProgramToEnd(options);
    EXPECT_EQ(run.end.code, ChartExitError) << command;
    EXPECT_EQ(run.output, "") << command;
    EXPECT_EQ(run.errors, "halcyra-chart: locked.txt: Permission denied\n") << command;
  }
}

}  // namespace
}  // namespace halcyra
