// One command line answered from a universe already loaded gives the bytes
// and the exit code of the built program given the same command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_database.h"
#include "chart/chart_fixture.h"
#include "chart/chart_program.h"
#include "files/scratch_folder_fixture.h"

namespace halcyra {
namespace {

using testing::ChartResult;

// Runs the built halcyra-chart with arguments, its output and errors caught
// in files of the working folder.
ChartResult RunBuiltChart(const std::vector<std::string>& arguments) {
  // The child is a copy of the test process, so it must not return from this function: either
  // execv replaces it, or _exit ends it without running the exit handlers it inherited.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    // The program's path comes first, because argv[0] serves below both as the file to run and as
    // the name the program is given.
    std::vector<std::string> words = {HALCYRA_CHART_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv only points into the strings of words, so words may not change once this list is
    // filled. The null pointer at the end tells execv where the arguments stop.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Waiting comes before reading, since the two output files are complete only once the child has
  // ended.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // An exit code exists only after a normal exit, so a program killed by a signal fails here. One
  // that could not be started shows up as exit code 127.
  EXPECT_TRUE(WIFEXITED(status));
  return {WEXITSTATUS(status), testing::ReadFileBytes("out.txt"),
          testing::ReadFileBytes("err.txt")};
}

TEST(AnswerCommandLine, GivesTheBytesOfTheProgram) {
  // RunBuiltChart opens its files by relative names and empties them on each run, so a result must
  // be read before the next command line is run.
  const testing::ScratchFolder folder;
  const std::string universes = HALCYRA_TEST_UNIVERSES;
  for (const std::string& db : {testing::SamplePath(), universes + "/realistic-2.txt"}) {
    // One universe serves all the command lines of a database, while the program starts afresh for
    // each, so an answer that depended on an earlier one would differ.
    auto universe = std::make_unique<Universe>();
    std::ostringstream warnings;
    // An empty string means the database was loaded. Warnings go to a stream of their own and not
    // to the err compared below, so only a database that gives none is compared on equal terms.
    ASSERT_EQ(LoadChartDatabase(db, *universe, warnings), "") << db;
    ASSERT_EQ(warnings.str(), "") << db;
    // Text and JSON answers stand beside command lines with bad values, such as the avoid list
    // 5,x, so that messages and exit codes are compared as well as answers.
    const std::vector<std::vector<std::string>> lines = {
        {"course", db, "1", "500", "--avoid", "621,423", "--json"},
        {"course", db, "1", "500", "--avoid", "621"},
        {"course", db, "1", "500", "--avoid", ""},
        {"course", db, "1", "500", "--avoid", "5,x", "--json"},
        {"course", db, "1", "1001"},
        {"course", db, "1", "500", "--all", "--limit", "3", "--json"},
        {"course", db, "1", "500", "--all", "--avoid", "621"},
        {"sector", db, "1", "787", "999", "--json"},
        {"sector", db, "1", "787"},
        {"nearest", db, "1", "--buys", "FO", "--limit", "0", "--json"},
        {"nearest", db, "500", "--unexplored"},
        {"nearest", db, "500"},
        {"pairs", db, "--json"},
        {"pairs", db, "--min-amount", "1000000"},
        {"pairs", db, "--from", "1", "--within", "6", "--sort", "reach", "--json"},
        {"pairs", db, "--from", "1", "--avoid", "621", "--limit", "0"},
        {"nearest", db, "1", "--sells", "E", "--avoid", "621,804", "--json"},
        {"route", db, "1", "787", "500", "--best-order", "--back", "--json"},
        {"route", db, "1", "787", "--avoid", "547"},
        {"bubbles", db, "--nested", "--json"},
        {"bubbles", db, "--min-size", "3"},
        {"export", db},
        {"export", db, "--format", "database"},
        {"dispersion", db, "1", "--json"},
        {"dispersion", db, "1"},
        {"deadends", db, "--json"},
        {"deadends", db},
        {"bottlenecks", db, "--min-depth", "2", "--json"},
        {"bottlenecks", db},
        {"traffic", db, "--weights", "uniform", "--json"},
        {"traffic", db, "--limit", "0"},
        {"inside", db, "--border", "2,3,4", "--inside", "1", "--json"},
        {"inside", db, "--border", "", "--inside", "1"},
        {"map", db, "--around", "1", "--format", "dot", "--mark", "deadends,traffic"},
        {"map", db, "--mark", "nothing"},
        {"course", "--help"},
        {"--version"},
        {"course", db, "1"},
    };
    for (const std::vector<std::string>& line : lines) {
      // The quotes keep an empty argument visible in a failure: --avoid "" is shown as '--avoid'
      // ''.
      std::string shown;
      for (const std::string& word : line) shown += " '" + word + "'";
      SCOPED_TRACE(shown);
      const ChartResult program = RunBuiltChart(line);
      std::ostringstream out;
      std::ostringstream err;
      // The line still holds the database name, exactly as the program got it, though the answer
      // comes from the universe in memory.
      const int exitCode = AnswerCommandLine(line, *universe, out, err);
      EXPECT_EQ(exitCode, program.exitCode);
      EXPECT_EQ(out.str(), program.out);
      EXPECT_EQ(err.str(), program.err);
    }
  }
}

// An empty list names nothing: --avoid "" avoids no sector, --border ""
// is a border of none and --mark "" marks nothing, as if not given (inside
// needs its border given).
TEST(AnswerCommandLine, AnEmptyListIsNone) {
  // The universe is handed over in memory, so the word DB below only fills the place of the
  // database name.
  auto universe = testing::UniverseFromSectors("1 1 2 1 0\r\n2 2 1 3 1 0\r\n3 1 2 1 0\r\n");
  struct Case {
    std::vector<std::string> withEmpty;
    // Left empty where the option cannot be dropped, as with the border of inside; the loop then
    // checks the first answer alone.
    std::vector<std::string> without;
  };
  const Case cases[] = {
      {{"course", "DB", "1", "3", "--avoid", "", "--json"}, {"course", "DB", "1", "3", "--json"}},
      {{"course", "DB", "1", "3", "--avoid", ""}, {"course", "DB", "1", "3"}},
      {{"nearest", "DB", "1", "--port", "1", "--avoid", ""}, {"nearest", "DB", "1", "--port", "1"}},
      {{"route", "DB", "1", "3", "--avoid", "", "--json"}, {"route", "DB", "1", "3", "--json"}},
      {{"inside", "DB", "--border", "", "--inside", "1", "--json"}, {}},
      {{"map", "DB", "--format", "dot", "--mark", ""}, {"map", "DB", "--format", "dot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withEmpty[0]);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(AnswerCommandLine(c.withEmpty, *universe, out, err), ChartExitAnswered);
    EXPECT_EQ(err.str(), "");
    // With no second command line to compare with, the JSON itself must show the border as an
    // empty list.
    if (c.without.empty()) {
      EXPECT_NE(out.str().find("\"border\": []"), std::string::npos) << out.str();
      continue;
    }
    std::ostringstream plainOut;
    std::ostringstream plainErr;
    EXPECT_EQ(AnswerCommandLine(c.without, *universe, plainOut, plainErr), ChartExitAnswered);
    EXPECT_EQ(out.str(), plainOut.str());
  }
}

// The web map answers several command lines at once, on threads, each from
// a universe of its own size: the sector numbers one of them accepts are
// those of its own universe, whatever the others read meanwhile.
TEST(AnswerCommandLine, CommandLinesAnsweredAtOnceKeepTheirOwnSectorLimits) {
  // Both universes are only sized and get no warps here, so the threads test which sector numbers
  // are accepted, not whether a course is found.
  auto small = std::make_unique<Universe>();
  SizeUniverse(*small, MaxSector);
  auto large = std::make_unique<Universe>();
  SizeUniverse(*large, LargestSectorCount);
  constexpr int Rounds = 300;
  // Each thread counts into an int of its own, which is read only after the join, so no lock is
  // needed.
  int smallFaults = 0;
  int largeFaults = 0;
  // Sector 1500 is no sector of the small universe, 60000 one of the large.
  auto answer = [](const Universe& universe, const char* sector, bool refused, int& faults) {
    for (int round = 0; round < Rounds; ++round) {
      std::ostringstream out;
      std::ostringstream err;
      // The number is both the destination and the avoid list, so both ways of reading a sector
      // meet the limit.
      const int exitCode = AnswerCommandLine({"course", "db.txt", "1", sector, "--avoid", sector},
                                             universe, out, err);
      // The message must quote this universe's own sector count; a refusal that names the other
      // universe's limit does not count as the expected one.
      const bool wasRefused =
          exitCode == ChartExitError &&
          err.str().find("is not a sector number (1 to " + std::to_string(universe.sectorCount) +
                         ")") != std::string::npos;
      // For the small universe a round without the refusal is a fault. For the large one a refusal
      // is a fault, and so is an error of another kind, while finding no course is not.
      if (wasRefused != refused || (!refused && exitCode == ChartExitError)) ++faults;
    }
  };
  // std::thread copies its arguments, so the universes and counters are passed through reference
  // wrappers to reach the originals.
  std::thread smallThread(answer, std::cref(*small), "1500", true, std::ref(smallFaults));
  std::thread largeThread(answer, std::cref(*large), "60000", false, std::ref(largeFaults));
  smallThread.join();
  largeThread.join();
  EXPECT_EQ(smallFaults, 0);
  EXPECT_EQ(largeFaults, 0);
}

}  // namespace
}  // namespace halcyra
