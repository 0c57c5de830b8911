// The built halcyra-chart's traffic threads under the system's limits: a
// thread count above the most is refused at once, and threads the system
// will not start leave the answer as it is.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

using namespace std::chrono_literals;

const std::string Large = std::string(HALCYRA_TEST_UNIVERSES) + "/realistic-5000.txt";

[[maybe_unused]] testing::FinishedRun Traffic(const std::string& threads,
                                              const std::function<void()>& inChild = nullptr) {
  return testing::RunProgramToEnd(
      {.program = HALCYRA_CHART_PROGRAM,
       .arguments = {"traffic", Large, "--sectors", "5000", "--limit", "0", "--threads", threads},
       .input = "",
       .inChild = inChild});
}

TEST(TrafficThreads, ACountAboveTheMostIsRefusedBeforeAnySearch) {
  // At the largest size, where each thread's tables would be megabytes.
  const std::string largest = std::string(HALCYRA_TEST_UNIVERSES) + "/realistic-65535.txt";
  const testing::FinishedRun run =
      testing::RunProgramToEnd({.program = HALCYRA_CHART_PROGRAM,
                                .arguments = {"traffic", largest, "--threads", "100000"},
                                .input = "",
                                // Far less memory than 100000 threads' tables, and some to spare
                                // (AddressSanitizer's shadow memory takes more than any such
                                // limit allows, so there the refusal is checked alone).
                                .inChild = [] {
#if !defined(__SANITIZE_ADDRESS__)
                                  const rlimit memory{1UL << 31, 1UL << 31};
                                  ::setrlimit(RLIMIT_AS, &memory);
#endif
                                }});
  EXPECT_TRUE(run.end.exited) << run.errors;
  EXPECT_EQ(run.end.code, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find("--threads: '100000' is more threads than the most, 64"),
            std::string::npos)
      << run.errors;
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(TrafficThreads, ThreadsTheSystemRefusesLeaveTheAnswerAsItIs) {
  const testing::FinishedRun one = Traffic("1");
  ASSERT_TRUE(one.end.exited && one.end.code == 0) << one.errors;
  // Each thread's stack takes 512 MiB of the 3 GiB the process may map, so
  // only a few of the 16 can start.
  const testing::FinishedRun refused = Traffic("16", [] {
    const rlimit stack{512UL << 20, 512UL << 20};
    ::setrlimit(RLIMIT_STACK, &stack);
    const rlimit memory{3UL << 30, 3UL << 30};
    ::setrlimit(RLIMIT_AS, &memory);
  });
  EXPECT_TRUE(refused.end.exited) << "signal " << refused.end.signal << ": " << refused.errors;
  EXPECT_EQ(refused.end.code, 0) << refused.errors;
  EXPECT_EQ(refused.output, one.output);
}
#endif

}  // namespace
}  // namespace halcyra
