// The map command: the picture DrawMap draws, on standard output or in a
// file replaced only once the picture is complete, and its refusals.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_fixture.h"
#include "files/scratch_folder_fixture.h"
#include "maps/draw_map.h"
#include "maps/map_test_tools.h"
#include "shell/built_program_fixture.h"

namespace halcyra {
namespace {

using testing::Chart;
using testing::ChartResult;
using testing::DatabaseFile;

// Joins the arguments into one label for failure messages, with a space before each: {"map", "x"}
// gives " map x", and an empty list gives an empty string.
std::string Names(const std::vector<std::string>& arguments) {
  std::string names;
  for (const std::string& argument : arguments) names += " " + argument;
  return names;
}

// Each case pairs a command line with the MapOptions it should lead to. The expected bytes come
// from calling DrawMap here, not from a stored picture, so a change of drawing style passes while
// a wrongly passed option fails. Comparing byte for byte needs a drawing that comes out the same
// each time.
TEST(MapCommand, AnswersWithThePictureOfDrawMap) {
  const auto universe = testing::SampleUniverse();
  const std::string db = testing::SamplePath();
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> around;
    // The first case gives no --depth, so its 3 stands for the command's own default and has to
    // follow DefaultMapDepth if that changes.
    int depth;
    MapFormat format;
    // The flags are set by position, not in the order typed: "traffic,bottlenecks" is expected as
    // {false, true, true}, the same as the two names swapped would be.
    MapMarks marks;
  };
  const Case cases[] = {
      {{"--around", "787", "--mark", "deadends"}, 787, 3, MapFormat::Svg, {true, false, false}},
      {{"--around", "16", "--depth", "2", "--format", "dot", "--mark", "traffic,bottlenecks"},
       16,
       2,
       MapFormat::Dot,
       {false, true, true}},
      {{"--format", "dot"}, std::nullopt, 3, MapFormat::Dot, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"map", db};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ChartResult result = Chart(arguments);
    MapOptions options;
    options.around = c.around;
    options.depth = c.depth;
    options.format = c.format;
    options.marks = c.marks;
    const MapResult expected = DrawMap(*universe, options);
    // A failed drawing is no picture to compare with, so the test ends here instead of going on to
    // the bytes.
    ASSERT_TRUE(expected.ok) << expected.error;
    EXPECT_EQ(result.exitCode, ChartExitAnswered) << Names(arguments);
    EXPECT_EQ(result.err, "") << Names(arguments);
    EXPECT_EQ(result.out, expected.bytes) << Names(arguments);
  }
}

// Draws with the command into a file, checks that it parses as XML and
// renders to a picture with something in it, and returns the sectors drawn.
int DrawnSectors(const std::vector<std::string>& arguments, const std::string& message) {
  const testing::TempFile svg("map.svg");
  std::vector<std::string> withFile = arguments;
  withFile.insert(withFile.end(), {"-o", svg.path()});
  const ChartResult result = Chart(withFile);
  EXPECT_EQ(result.exitCode, ChartExitAnswered) << result.err;
  // With -o the pieces of the picture go to the file alone; anything here would mean the sink took
  // the wrong branch.
  EXPECT_EQ(result.out, "");
  const std::string picture = testing::ReadFileBytes(svg.path());
  // An empty message means that no text is asked for, not that the picture must hold none.
  if (!message.empty()) {
    EXPECT_NE(picture.find(message), std::string::npos) << message;
  }
  // The converter has to parse the SVG, so malformed XML shows as a nonzero exit code. A
  // well-formed but blank picture would still convert, which is why the inked pixels are counted
  // as well.
  const std::string png = svg.Sibling("map.png");
  const testing::CommandResult render =
      testing::RunCommand("rsvg-convert -o '" + png + "' '" + svg.path() + "'");
  EXPECT_EQ(render.exitCode, 0) << render.output;
  EXPECT_GT(testing::InkedPixels(png).inked, 0);
  return testing::CountInSvg(svg.path(), testing::SvgGroups("node", "s"));
}

TEST(MapCommand, LittleOrNothingToDrawGivesAPictureThatSaysSo) {
  const DatabaseFile empty(testing::EmptyDatabaseHead);
  // 5 is explored and alone; 7 warps into unexplored 8; 9 is unexplored and
  // nothing leads to it.
  const DatabaseFile small(std::string(testing::EmptyDatabaseHead) +
                           "5 1 5 -1 0\r\n7 1 8 -1 0\r\n");
  struct Case {
    std::vector<std::string> arguments;
    // The sector asked for counts even when unexplored, and warps are followed either way: around
    // 8 the warp from 7 is found backwards, giving 2. Around 7, depth 0 leaves 7 alone, and a huge
    // depth adds only 8.
    int sectors;
    const char* message;
  };
  const Case cases[] = {
      {{"map", empty.name()}, 0, "holds no explored sector"},
      {{"map", empty.name(), "--around", "1"}, 1, "no known warp leads to it"},
      {{"map", small.name(), "--around", "8"}, 2, "shows the known warps"},
      {{"map", small.name(), "--around", "9"}, 1, "no known warp leads to it"},
      {{"map", small.name(), "--around", "7", "--depth", "0"}, 1, ""},
      {{"map", small.name(), "--around", "7", "--depth", "1000000000"}, 2, ""},
  };
  for (const Case& c : cases) {
    // Checks that fail inside DrawnSectors report a line of that helper; the trace adds which case
    // was running.
    SCOPED_TRACE(Names(c.arguments));
    EXPECT_EQ(DrawnSectors(c.arguments, c.message), c.sectors);
  }
}

// Several cases sit on an edge. Sector 0 is refused although the options use 0 inside for the
// whole universe. A depth of 10000000000 does not fit a 32-bit int, while the 1000000000 of the
// test above does. An empty -o must be refused, since AnswerMap takes an empty name to mean
// standard output.
TEST(MapCommand, UsageErrorsGiveAReasonAndTheUsage) {
  const std::string db = testing::SamplePath();
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;
  };
  const Case cases[] = {
      {{"map"}, "DATABASE is required"},
      {{"map", db, "--json"}, "--json"},
      {{"map", db, "--depth", "2"}, "--depth requires --around"},
      {{"map", db, "--around", "0"}, "--around: '0' is not a sector number"},
      {{"map", db, "--around", "1001"}, "--around: '1001' is not a sector number"},
      {{"map", db, "--around", "5", "--depth", "-1"}, "--depth: '-1' is not a count"},
      {{"map", db, "--around", "5", "--depth", "10000000000"}, "--depth: '10000000000' is not"},
      {{"map", db, "--format", "png"}, "--format: unknown map format \"png\" (svg or dot)"},
      {{"map", db, "--mark", "roads"}, "unknown mark \"roads\""},
      {{"map", db, "--mark", "traffic,"}, "empty name in the mark list"},
      {{"map", db, "-o", ""}, "the file name is empty"},
      {{"map", db, "-o"}, "-o"},
      {{"map", db, "extra"}, "not expected: extra"},
  };
  for (const Case& c : cases) {
    const ChartResult result = Chart(c.arguments);
    EXPECT_EQ(result.exitCode, ChartExitError) << Names(c.arguments);
    EXPECT_EQ(result.out, "") << Names(c.arguments);
    // The reason has to be on the first line, so a match in the usage below does not count.
    // Without a newline, find gives npos and the whole text is taken.
    const std::string first = result.err.substr(0, result.err.find('\n'));
    EXPECT_NE(first.find(c.reason), std::string::npos) << Names(c.arguments) << "\n" << result.err;
    // The leading newline requires the usage to start a line of its own after the reason.
    EXPECT_NE(result.err.find("\nusage: halcyra-chart map "), std::string::npos) << result.err;
    // The usage names every mark --mark takes.
    EXPECT_NE(result.err.find("[--mark deadends,bottlenecks,traffic,bubbles]"), std::string::npos)
        << result.err;
  }
}

// Lists the current folder, without its subfolders. Hidden names are included, so a leftover
// temporary file shows up; sorting is needed because the iterator promises no order.
std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MapCommand, OutputFileIsReplacedOnlyByAWholePicture) {
  const testing::ScratchFolder folder;
  const std::string db = testing::SamplePath();
  const std::vector<std::string> around = {"map", db, "--around", "787"};
  // The answer on standard output serves as the reference for the file. It must not be empty, or
  // an empty file would pass as a whole picture.
  const std::string picture = Chart(around).out;
  ASSERT_FALSE(picture.empty());

  // A new file, then over an earlier one whose permissions it keeps.
  std::vector<std::string> toFile = around;
  toFile.insert(toFile.end(), {"-o", "map.svg"});
  ASSERT_EQ(Chart(toFile).exitCode, ChartExitAnswered);
  EXPECT_EQ(testing::ReadFileBytes("map.svg"), picture);
  // The temporary stream closes at the end of this statement, so the old text is in the file
  // before the command runs.
  std::ofstream("map.svg", std::ios::trunc) << "an earlier picture";
  ::chmod("map.svg", 0640);
  const ChartResult replaced = Chart(toFile);
  EXPECT_EQ(replaced.exitCode, ChartExitAnswered) << replaced.err;
  EXPECT_EQ(replaced.out, "");
  EXPECT_EQ(testing::ReadFileBytes("map.svg"), picture);
  struct stat status {};
  ASSERT_EQ(::stat("map.svg", &status), 0);
  // The mask drops the file type bits. 0640 differs from the 0644 a new file gets under the common
  // umask 022, so a mode that was not carried over would show.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"map.svg"});

  // Files that cannot be written: the reason, exit 2, nothing left behind.
  struct Case {
    // The two names fail at different stages: the missing folder when the file is opened, before
    // any drawing, and /dev/full only when bytes are written, since it opens normally.
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"no/such/folder/map.svg", "cannot create the map file no/such/folder/map.svg"},
      {"/dev/full", "write error on the map file /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = around;
    arguments.insert(arguments.end(), {"-o", c.name});
    const ChartResult failed = Chart(arguments);
    EXPECT_EQ(failed.exitCode, ChartExitError) << c.name;
    EXPECT_EQ(failed.out, "") << c.name;
    EXPECT_TRUE(failed.err.starts_with("halcyra-chart: the map was not written: ")) << failed.err;
    EXPECT_NE(failed.err.find(c.reason), std::string::npos) << failed.err;
  }
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"map.svg"});
}

// Runs the built halcyra-chart with a file size limit far below the size of
// the picture; returns how it ended.
testing::ProcessEnd RunUnderFileSizeLimit(const std::vector<std::string>& arguments,
                                          bool ignoreSizeSignal) {
  // A separate process is needed because the limit and the signal setting apply to a whole process
  // and would otherwise hit the test itself. Both outlast the exec that starts the program.
  testing::ProgramOptions options;
  options.program = HALCYRA_CHART_PROGRAM;
  options.arguments = arguments;
  options.inChild = [ignoreSizeSignal] {
    // Soft and hard limit are both 4096 bytes, so a file may grow to that size and no further.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, ignoreSizeSignal ? SIG_IGN : SIG_DFL);
  };
  return testing::RunProgramToEnd(options).end;
}

TEST(MapCommand, AFullDiskLeavesTheEarlierFileWhole) {
  const testing::ScratchFolder folder;
  const std::vector<std::string> arguments = {
      "map", testing::SamplePath(), "--around", "787", "-o", "map.svg"};
  std::ofstream("map.svg") << "an earlier picture";
  // With the signal of a file grown too large ignored, the write fails and
  // says so; with its default action the program ends by it.
  const testing::ProcessEnd failed = RunUnderFileSizeLimit(arguments, true);
  // An exit code means something only if the program ended by itself, so this is settled before
  // the code is read.
  ASSERT_TRUE(failed.exited);
  EXPECT_EQ(failed.code, ChartExitError);
  EXPECT_EQ(testing::ReadFileBytes("map.svg"), "an earlier picture");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"map.svg"});

  // This run starts from the file the failed one left. A process ended by a signal runs no
  // destructors, so the folder can stay tidy only if the unfinished picture needs no cleaning up
  // by the program.
  const testing::ProcessEnd signalled = RunUnderFileSizeLimit(arguments, false);
  EXPECT_EQ(signalled.signal, SIGXFSZ);
  EXPECT_EQ(testing::ReadFileBytes("map.svg"), "an earlier picture");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"map.svg"});
}

}  // namespace
}  // namespace halcyra
