// The built program when its process meets limits from outside: a reader of
// its output that leaves early, and too little memory.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "files/scratch_folder_fixture.h"
#include "testing/built_program_fixture.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view Banner =
    "Halcyra: version version 0.90 (dos)\n"
    "Charts the warp graph of your explored Corvantis universe.\n"
    "Free to use and to share; it comes with no warranty of any kind.\n\n";

// Like any filter, the program ends by SIGPIPE when the reader of its output
// has gone (halcyra db < answers | head -c 100).
TEST(ProcessFault, ReaderThatLeavesEarlyEndsTheRunBySigpipe) {
  const testing::ScratchFolder scratch;
  testing::ProgramOptions options;
  std::string answers = "\n";                       // empty space
  for (int i = 0; i < 2000; ++i) answers += "x\n";  // the menu, again and again
  options.input = answers + "q\n";
  const testing::ProgramRun run = testing::StartProgram(options);
  ASSERT_GT(run.pid, 0);
  bool ended = false;
  const std::string first = testing::ReadAvailable(run.output, 30s, ended, 100);
  EXPECT_EQ(first, Banner.substr(0, 100));
  ::close(run.output);
  const testing::ProcessEnd end = testing::WaitForEnd(run.pid, 30s);
  const std::string errors = testing::ReadToEnd(run.errors);
  EXPECT_EQ(end.signal, SIGPIPE) << "exit code " << end.code << ", hung " << end.hung << ": "
                                 << errors;
  EXPECT_EQ(errors, "");
  ::close(run.errors);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// Under an address-space limit: a database that needs more memory than is
// left gets the one-line report and exit code 1, not an abort; one that fits
// in its own size beside the program loads, where a buffer grown step by step
// would need twice its size at its last step.
TEST(ProcessFault, MemoryThatRunsOutIsOneReport) {
  if (AddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more than any limit allows";
  const testing::ScratchFolder scratch;
  constexpr std::size_t Mebibyte = 1 << 20;
  constexpr std::size_t DatabaseBytes = 48 * Mebibyte;
  std::string database =
      "::Corvantis Data file::\r\nSpace Dock: 0\r\n0\r\n0\r\nSector data starts here...\r\n"
      "1 1 2 -1 0";
  database.resize(DatabaseBytes - 2, ' ');  // dropped as the rest of the sector line
  database += "\r\n";
  testing::WriteFileBytes("big.txt", database);
  struct Case {
    const char* name;
    rlim_t limit;
    int exitCode;
    std::string output;
  };
  const Case cases[] = {
      {"half the file's size", DatabaseBytes / 2, 1,
       std::string(Banner) + "halcyra: out of memory\n"},
      {"the file's size and room for the program", DatabaseBytes + 32 * Mebibyte, 0,
       std::string(Banner) +
           "Space Dock location unknown\nInfo for 0 notes \nInfo for 0 ports\n"
           "Finished reading 1 sectors, 0 ports.\n\n<C>ontrolled sector status\n"
           "<D>ead end analysis\n<Q>uit\n<S>tellar dispersion\n<T>raffic area analysis\n"
           "<B>ottle Neck analysis\n\n(big) [C, D, Q, S, T, B] Your choice?  "},
  };
  for (const Case& c : cases) {
    testing::ProgramOptions options;
    options.arguments = {"big.txt"};
    options.input = "q\n";
    const rlim_t limit = c.limit;
    options.inChild = [limit] {
      const rlimit addressSpace{limit, limit};
      ::setrlimit(RLIMIT_AS, &addressSpace);
    };
    const testing::FinishedRun run = testing::RunProgramToEnd(options);
    EXPECT_TRUE(run.end.exited) << c.name << ", signal " << run.end.signal;
    EXPECT_EQ(run.end.code, c.exitCode) << c.name;
    EXPECT_EQ(run.output, c.output) << c.name;
    EXPECT_EQ(run.errors, "") << c.name;
  }
}

}  // namespace
}  // namespace halcyra
