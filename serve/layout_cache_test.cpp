/*
 * Checks the kept layouts at two levels. The first tests call the cache functions directly, on a
 * small layout of three sectors: what is written reads back, and a damaged file or a failed write
 * does no harm. The later ones mostly run a ServedUniverse on the sample database through
 * CachedSampleLayout and watch the cache from outside, by the x drawn for sector 787, the bytes of
 * the layout file and the notices. Most of these let a server end before they look at its file,
 * then start another on the same cache folder.
 */
#include "serve/layout_cache.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_fixture.h"
#include "maps/map_area.h"
#include "serve/map_positions.h"
#include "serve/map_site.h"
#include "serve/served_universe.h"

namespace halcyra::testing {
namespace {

TEST(LayoutCacheFolder, IsTheUsersCacheFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/x/cache", "/home/p", "/x/cache/halcyra"},
      {nullptr, "/home/p", "/home/p/.cache/halcyra"},
      {"", "/home/p", "/home/p/.cache/halcyra"},
      {"relative", "/home/p", "/home/p/.cache/halcyra"},  // not absolute: passed over
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    // A null must not reach the stream as a text, hence the word put in its place.
    EXPECT_EQ(LayoutCacheFolder(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "null") << ", " << (c.home ? c.home : "null");
  }
}

MapPositions SomePositions() {
  MapPositions positions;
  positions.ok = true;
  // Given out of sector order, with a negative coordinate, and with sector 7 at 0, 0, which must
  // still read back as placed.
  positions.PlaceAll({{1000, 123456, 654321}, {1, 10, -20}, {7, 0, 0}});
  return positions;
}

TEST(CachedLayout, ReadsBackWhatWasWrittenForTheSameGraphOnly) {
  TemporaryFolder folder;
  const std::string graph = "digraph map { s1; s7; s1000 }";
  // The folder is made, with the ones above it.
  std::string reason;
  // Has to come before the write, which makes no folders and would fail with a and b missing.
  ASSERT_TRUE(OwnCacheFolder((folder.Path() / "a/b").string(), reason)) << reason;
  const std::string path = LayoutCachePath((folder.Path() / "a/b").string(), graph, 1000);
  ASSERT_EQ(WriteCachedLayout(path, graph, 1000, SomePositions()), "");
  MapPositions read;
  ASSERT_TRUE(ReadCachedLayout(path, graph, 1000, read));
  EXPECT_TRUE(read.ok);
  // Goes through the sectors without a place too, and 0, so that a place made up by the reader
  // would show as well.
  for (int sector = 0; sector <= 1000; ++sector) {
    const MapPoint expected = SomePositions().At(sector);
    EXPECT_EQ(read.At(sector).placed, expected.placed) << sector;
    EXPECT_EQ(read.At(sector).x, expected.x) << sector;
    EXPECT_EQ(read.At(sector).y, expected.y) << sector;
  }
  // One object goes through all three failed reads, so a change made by any of them is seen at the
  // end.
  MapPositions untouched;
  EXPECT_FALSE(ReadCachedLayout(path, graph + " ", 1000, untouched));  // another graph
  EXPECT_FALSE(ReadCachedLayout(path, graph, 2000, untouched));        // another size
  EXPECT_FALSE(ReadCachedLayout(path + ".none", graph, 1000, untouched));
  EXPECT_FALSE(untouched.ok);
  EXPECT_TRUE(untouched.placed.empty());
  // Each graph, size and version has its own file.
  EXPECT_NE(LayoutCachePath("/c", graph, 1000), LayoutCachePath("/c", graph + " ", 1000));
  EXPECT_NE(LayoutCachePath("/c", graph, 1000), LayoutCachePath("/c", graph, 2000));
  // Holds the version as a number: a new LayoutCacheVersion needs a change here too.
  EXPECT_NE(LayoutCachePath("/c", graph, 1000).find("-v2-"), std::string::npos);
}

TEST(CachedLayout, ADamagedFileIsNotRead) {
  TemporaryFolder folder;
  const std::string graph = "digraph map { s1; s7; s1000 }";
  const std::string path = LayoutCachePath(folder.Path().string(), graph, 1000);
  ASSERT_EQ(WriteCachedLayout(path, graph, 1000, SomePositions()), "");
  const std::string good = ReadFileBytes(path);
  struct Case {
    std::string name;
    std::string content;
  };
  std::string changedDigit = good;
  // Makes 123456 into 923456, still a well-formed number in a well-formed line, so that the hash
  // alone can tell.
  changedDigit[good.find("123456")] = '9';
  std::string otherVersion = good;
  otherVersion.replace(0, good.find('\n'), "halcyra map layout 0");
  // The half, the other version and the plain text are turned away at the header; the rest, but
  // for the empty file, at the last line. None gets as far as having its places read.
  const Case cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no last line", good.substr(0, good.rfind("end "))},
      {"no final newline", good.substr(0, good.size() - 1)},
      {"a position changed", changedDigit},
      {"a line added",
       good.substr(0, good.rfind("end ")) + "5 1 1\n" + good.substr(good.rfind("end "))},
      {"another version", otherVersion},
      {"not a layout", "hello\n"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(path, c.content);
    MapPositions read;
    EXPECT_FALSE(ReadCachedLayout(path, graph, 1000, read)) << c.name;
    EXPECT_FALSE(read.ok) << c.name;
  }
}

// A disk that fills while a layout is written: the failure is reported,
// the layout kept before is left whole and nothing else stays behind.
TEST(CachedLayout, AFullDiskIsReportedAndLeavesTheFileKeptBefore) {
  TemporaryFolder folder;
  const std::string graph = "digraph map { s1; s7; s1000 }";
  const std::string path = LayoutCachePath(folder.Path().string(), graph, 1000);
  ASSERT_EQ(WriteCachedLayout(path, graph, 1000, SomePositions()), "");
  const std::string kept = ReadFileBytes(path);
  // A thousand lines come to over 12000 bytes, well past the limit of 4096 set below, so the write
  // fails after a part of the text is already in the new file.
  std::vector<PlacedSector> many;
  for (int sector = 1; sector <= 1000; ++sector) many.push_back({sector, sector, -sector});
  MapPositions larger;
  larger.ok = true;
  larger.PlaceAll(many);
  const pid_t child = fork();
  if (child == 0) {
    // In a process of its own: the limit and the signal it sends stay there.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string reason = WriteCachedLayout(path, graph, 1000, larger);
    // The outcome travels in the exit status, since a failed expectation in the child would not be
    // counted in the parent. _exit leaves without flushing the output buffers copied by fork or
    // running the parent's exit handlers.
    _exit(reason == "write error on the map layout file " + path + ": File too large" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFileBytes(path), kept);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++files;
  }
  // The layout kept before is the one file: the half-written one beside it was removed.
  EXPECT_EQ(files, 1U);
}

// Returns the x of sector in the /api/universe answer of served, once laid out.
int DrawnX(ServedUniverse& served, int sector) {
  // Asks up to 600 times, 50 ms apart, so for some 30 seconds. A 202 means the map is still being
  // laid out; any other status but 200 is a failure. After a failure to find the sector the result
  // is 0, which is why callers can test for a value other than 0.
  for (int wait = 0; wait < 600; ++wait) {
    const WebAnswer answer = AnswerMapRequest(served, {"/api/universe", {}});
    if (answer.status == 200) {
      const Json document = Json::parse(answer.body);
      for (const auto& record : document["sectors"]) {
        if (record["sector"] == sector) return record["x"];
      }
      ADD_FAILURE() << "sector " << sector << " is not drawn";
      return 0;
    }
    EXPECT_EQ(answer.status, 202) << answer.body;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << "the map was never laid out";
  return 0;
}

// A sample database of its own, a cache folder not made yet and a place for notices, shared by all
// the servers one test starts. Calling Serve again therefore stands for a server started again on
// the same universe and cache.
class CachedSampleLayout : public ::testing::Test {
 protected:
  // The sample has 1000 sectors, so the default of 2000 is above its size and the 0 some tests
  // pass is below it. The settings point at notices_, so a server must end before the fixture
  // does.
  std::unique_ptr<ServedUniverse> Serve(int largestLaidOutAtOnce = 2000) {
    LayoutSettings settings;
    settings.cacheFolder = cacheFolder_;
    settings.largestLaidOutAtOnce = largestLaidOutAtOnce;
    settings.notices = &notices_;
    return std::make_unique<ServedUniverse>(
        database_.name(), UniverseFromDatabase(ReadFileBytes(SamplePath())), std::move(settings));
  }

  TemporaryFolder folder_;
  // Made from folder_, so it has to stay declared after it. Tests may set it to another folder
  // before they call Serve.
  std::string cacheFolder_ = (folder_.Path() / "cache/halcyra").string();
  // A copy of the sample, which a test can write over without touching the sample itself.
  DatabaseFile database_{ReadFileBytes(SamplePath())};
  std::ostringstream notices_;
};

TEST_F(CachedSampleLayout, AServerStartedAgainReadsTheLayoutKept) {
  std::string graph;
  int laidOut = 0;
  {
    const auto served = Serve();
    graph = served->Current()->graph;
    // The server ends with this block, before its file is read below.
    laidOut = DrawnX(*served, 787);
  }
  const std::string path = LayoutCachePath(cacheFolder_, graph, 1000);
  MapPositions kept;
  ASSERT_TRUE(ReadCachedLayout(path, graph, 1000, kept));
  EXPECT_EQ(kept.At(787).x, laidOut);
  // Moved in the file: the next server draws it where the file says.
  std::vector<PlacedSector> moved = kept.placed;
  // Sector 787 is now in the list twice. The test counts on PlaceAll to let the later one win, and
  // the reader would turn down a file with a sector repeated. The shift of 7 shows that a place
  // came from the file and not from a new layout.
  moved.push_back({787, laidOut + 7, kept.At(787).y});
  kept.PlaceAll(moved);
  ASSERT_EQ(WriteCachedLayout(path, graph, 1000, kept), "");
  // On both sides of the size limit the kept file has to be used.
  for (const int atOnce : {2000, 0}) {
    const auto served = Serve(atOnce);
    EXPECT_EQ(DrawnX(*served, 787), laidOut + 7) << atOnce;
  }
  EXPECT_EQ(notices_.str(), "");
}

TEST_F(CachedSampleLayout, ADamagedOrForeignFileIsLaidOutAgainAndReplaced) {
  std::string graph;
  int laidOut = 0;
  {
    const auto served = Serve();
    graph = served->Current()->graph;
    laidOut = DrawnX(*served, 787);
  }
  const std::string path = LayoutCachePath(cacheFolder_, graph, 1000);
  const std::string good = ReadFileBytes(path);
  MapPositions foreign = SomePositions();
  std::vector<PlacedSector> places = foreign.placed;
  // A place of its own for 787: if the file of the other graph were believed, the sector would be
  // drawn at x 1.
  places.push_back({787, 1, 1});
  foreign.PlaceAll(places);
  for (const std::string& damage : {std::string("garbage\n"), good.substr(0, good.size() / 3)}) {
    WriteFileBytes(path, damage);
    // The server lives to the end of this statement, so it is gone when the file is compared. That
    // comparison is byte for byte, so it also needs the same graph to be laid out the same way
    // each time.
    EXPECT_EQ(DrawnX(*Serve(), 787), laidOut);
    EXPECT_EQ(ReadFileBytes(path), good);
  }
  // The layout of another graph under this name.
  ASSERT_EQ(WriteCachedLayout(path, graph + " ", 1000, foreign), "");
  EXPECT_EQ(DrawnX(*Serve(), 787), laidOut);
  EXPECT_EQ(ReadFileBytes(path), good);
}

TEST_F(CachedSampleLayout, ServingGoesOnWhenTheCacheFolderCannotBeWritten) {
  // A file stands where the cache folder would be made.
  std::filesystem::create_directories(folder_.Path() / "cache");
  // mkdir answers EEXIST for a file as well, so making the folders passes and the fault named is
  // the one found by lstat.
  WriteFileBytes(cacheFolder_, "a file\n");
  for (const int atOnce : {2000, 0}) {
    // Emptied for each size, so that the comparison below sees the notices of one server alone.
    notices_.str("");
    const auto served = Serve(atOnce);
    EXPECT_NE(DrawnX(*served, 787), 0);
    const WebAnswer course =
        AnswerMapRequest(*served, {"/api/course", {{"from", "1"}, {"to", "500"}}});
    EXPECT_EQ(course.status, 200);
    // Said once, when serving begins.
    EXPECT_EQ(notices_.str(), "halcyra-chart: the map's layouts are not kept: " + cacheFolder_ +
                                  " is not a folder\n");
  }
}

// Layouts are kept only in a folder of the user's own: made 0700, or one
// that is a folder, no link, the user's, written by no one else.
TEST_F(CachedSampleLayout, TheCacheFolderIsUsedOnlyWhenItIsTheUsersOwn) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<std::string()> make;  // makes the folder; returns it
    std::string fault;                  // empty: accepted
  };
  const fs::path root = folder_.Path();
  // The functions run in the loop below, not here, so each folder is made just before its server
  // starts.
  const Case cases[] = {
      {"new", [&] { return (root / "new/halcyra").string(); }, ""},
      {"own, 0755",
       [&] {
         fs::create_directory(root / "open");
         // Set by chmod and not left to the creation, whose mode depends on the umask of whoever
         // runs the test.
         chmod((root / "open").c_str(), 0755);
         return (root / "open").string();
       },
       ""},
      {"a link to an own folder",
       [&] {
         fs::create_directory(root / "real");
         chmod((root / "real").c_str(), 0700);
         fs::create_directory_symlink(root / "real", root / "link");
         return (root / "link").string();
       },
       "is a symbolic link"},
      {"group-writable",
       [&] {
         fs::create_directory(root / "group");
         chmod((root / "group").c_str(), 0770);
         return (root / "group").string();
       },
       "may be written by other users"},
      {"world-writable and sticky",
       [&] {
         fs::create_directory(root / "world");
         // The sticky bit stops others from removing files but not from adding them, so the folder
         // is refused like any other that others can write.
         chmod((root / "world").c_str(), 01777);
         return (root / "world").string();
       },
       "may be written by other users"},
      {"another user's",
       [&]() -> std::string {
         // Root makes one for nobody; anyone else finds one of root's.
         if (geteuid() != 0) return "/";
         fs::create_directory(root / "theirs");
         chmod((root / "theirs").c_str(), 0755);
         // EXPECT and not ASSERT, which returns without a value and so cannot be used in a
         // function that returns a text.
         EXPECT_EQ(chown((root / "theirs").c_str(), 65534, 65534), 0);
         return (root / "theirs").string();
       },
       "belongs to another user"},
  };
  for (const Case& c : cases) {
    // Set before Serve, which hands the folder to the settings.
    cacheFolder_ = c.make();
    notices_.str("");
    std::string graph;
    {
      const auto served = Serve();
      graph = served->Current()->graph;
      EXPECT_NE(DrawnX(*served, 787), 0) << c.name;
    }
    const std::string path = LayoutCachePath(cacheFolder_, graph, 1000);
    struct stat status {};
    if (c.fault.empty()) {
      EXPECT_EQ(notices_.str(), "") << c.name;
      ASSERT_EQ(lstat(cacheFolder_.c_str(), &status), 0) << c.name;
      // For the new folder this is the mode it was made with; for the one at 0755 it shows that it
      // was closed to others.
      EXPECT_EQ(status.st_mode & 07777, 0700U) << c.name;
      EXPECT_TRUE(fs::is_regular_file(path)) << c.name;
    } else {
      EXPECT_EQ(notices_.str(), "halcyra-chart: the map's layouts are not kept: " + cacheFolder_ +
                                    " " + c.fault + "\n")
          << c.name;
      // symlink_status looks at the name itself, so even a link that leads nowhere would count as
      // something left there.
      EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << c.name;
      // Without root this case is / itself, whose mode the test did not choose, so there is
      // nothing to compare it with.
      if (c.name != std::string("another user's") || geteuid() == 0) {
        ASSERT_EQ(lstat(cacheFolder_.c_str(), &status), 0) << c.name;
        EXPECT_NE(status.st_mode & 07777, 0700U) << c.name << ": left as it was";
      }
    }
  }
}

// What stands at a layout's name is read only when it is a regular file no
// larger than a layout can be, and without following or waiting; the
// layout is made again and the name becomes its file.
TEST_F(CachedSampleLayout, ALinkAPipeOrAnOversizedFileIsLaidOutAgain) {
  namespace fs = std::filesystem;
  std::string graph;
  int laidOut = 0;
  {
    const auto served = Serve();
    graph = served->Current()->graph;
    laidOut = DrawnX(*served, 787);
  }
  const std::string path = LayoutCachePath(cacheFolder_, graph, 1000);
  const std::string good = ReadFileBytes(path);
  const std::string elsewhere = (folder_.Path() / "elsewhere.txt").string();
  // A layout that would be accepted under its own name, so that the case with a link to it fails
  // for being a link and not for its content.
  WriteFileBytes(elsewhere, good);
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to a good layout", [&] { fs::create_symlink(elsewhere, path); }},
      {"a file of 1 GB",
       [&] {
         WriteFileBytes(path, good);
         // Grows the file to 2^30 bytes without writing them. It still begins with a good layout,
         // but its size alone turns it down before a byte is read.
         ASSERT_EQ(truncate(path.c_str(), 1 << 30), 0);
       }},
  };
  for (const Case& c : cases) {
    // Removes a link and not what it leads to, and clears the name, since neither a link nor a
    // pipe can be made over an existing one.
    fs::remove(path);
    c.make();
    MapPositions read;
    // Read directly first, as the server started next puts a good file in its place. With the
    // pipe, an open that waited for a writer would hang the test here.
    EXPECT_FALSE(ReadCachedLayout(path, graph, 1000, read)) << c.name;
    EXPECT_EQ(DrawnX(*Serve(), 787), laidOut) << c.name;
    EXPECT_FALSE(fs::is_symlink(path)) << c.name;
    EXPECT_EQ(ReadFileBytes(path), good) << c.name;
  }
  // The rename took the place of the link, and nothing was written through it.
  EXPECT_EQ(ReadFileBytes(elsewhere), good);
  EXPECT_EQ(notices_.str(), "");
}

// Returns the layout files kept in folder.
std::vector<std::string> LayoutFiles(const std::string& folder) {
  // Takes every entry whatever its name, so a new file left unfinished would show too. The order
  // is the folder's own, which does not matter while the test holds the list to one name.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// A note changed while serving: the new version is drawn at the places of
// the last, with no new layout made.
TEST_F(CachedSampleLayout, ANoteChangedKeepsTheLayout) {
  for (const int atOnce : {2000, 0}) {
    // The round before left the changed note in the database, so each starts from the sample
    // again.
    WriteFileBytes(database_.name(), ReadFileBytes(SamplePath()));
    const auto served = Serve(atOnce);
    // Waits for the layout, so that the next answer has the sectors to compare with and the file
    // is there to be listed.
    DrawnX(*served, 787);
    const Json before = Json::parse(AnswerMapRequest(*served, {"/api/universe", {}}).body);
    const std::vector<std::string> kept = LayoutFiles(cacheFolder_);
    ASSERT_EQ(kept.size(), 1U);

    std::string text = ReadFileBytes(SamplePath());
    const std::string note = "avoid: heavy mines";
    text.replace(text.find(note), note.size(), "safe now: mines swept, port built");
    WriteFileBytes(database_.name(), text);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const WebAnswer answer = AnswerMapRequest(*served, {"/api/universe", {}});
    // Drawn at once, in the version's own answer: no layout to wait for.
    ASSERT_EQ(answer.status, 200) << answer.body;
    const Json after = Json::parse(answer.body);
    EXPECT_EQ(after["version"], 2);
    // An ASSERT, since the loop uses one index for both lists and would run past the end of a
    // shorter one.
    ASSERT_EQ(after["sectors"].size(), before["sectors"].size());
    for (std::size_t i = 0; i < before["sectors"].size(); ++i) {
      const Json& was = before["sectors"][i];
      const Json& is = after["sectors"][i];
      EXPECT_EQ(is["x"], was["x"]) << is;
      EXPECT_EQ(is["y"], was["y"]) << is;
      if (is["sector"] == 282) {
        EXPECT_EQ(is["note"], "safe now: mines swept, port built") << is;
      }
    }
    // The file's name comes from the hash of the graph, which holds no notes, so the new version
    // needs no file of its own.
    EXPECT_EQ(LayoutFiles(cacheFolder_), kept);
    // Without this the second size would find the file of the first and never lay the map out
    // itself.
    std::filesystem::remove_all(cacheFolder_);
  }
}

// The layout's graph holds what moves a sector and nothing else.
TEST(LayoutGraph, ChangesWithTheSectorsAndWarpsOnly) {
  // Builds a small database in memory around the notes and sectors given and returns the graph of
  // its whole universe, with no server or cache.
  const auto graphOf = [](const std::string& notes, const std::string& sectors) {
    const auto universe =
        UniverseFromDatabase("::Corvantis Data file::\r\nSpace Dock: 0\r\n" + notes +
                             "0\r\nSector data starts here...\r\n" + sectors);
    auto area = std::make_unique<MapArea>();
    ChooseWholeUniverse(*universe, *area);
    return LayoutGraph(*universe, *area);
  };
  const std::string sectors = "1 1 2 1 0\r\n2 2 1 3 2 0\r\n3 1 1 0 0\r\n";
  // An equal text gives an equal LayoutHash and so the same file name; the comparisons below thus
  // settle when a kept layout is used again.
  const std::string graph = graphOf("0\r\n", sectors);
  // Notes, port classes and a warp's second way leave it as it was.
  EXPECT_EQ(graphOf("1\r\n  2 a note\r\n", sectors), graph);
  EXPECT_EQ(graphOf("0\r\n", "1 1 2 5 0\r\n2 2 1 3 7 0\r\n3 1 1 0 0\r\n"), graph);
  EXPECT_EQ(graphOf("0\r\n", "1 1 2 1 0\r\n2 2 1 3 2 0\r\n3 2 1 2 0 0\r\n"), graph);
  // A warp between two other sectors, and a sector more, change it.
  EXPECT_NE(graphOf("0\r\n", "1 2 2 3 1 0\r\n2 2 1 3 2 0\r\n3 1 1 0 0\r\n"), graph);
  EXPECT_NE(graphOf("0\r\n", sectors + "4 1 3 0 0\r\n"), graph);
}

// Laid out in the layout thread: the other questions answer meanwhile and
// the version says when it is done.
TEST_F(CachedSampleLayout, TheOtherQuestionsAnswerWhileTheMapIsLaidOut) {
  // With a limit of 0 the sample is over it, and the cache folder is new, so there is no kept
  // layout to read instead.
  const auto served = Serve(0);
  const WebAnswer course =
      AnswerMapRequest(*served, {"/api/course", {{"from", "1"}, {"to", "500"}}});
  EXPECT_EQ(course.status, 200);
  const WebAnswer first = AnswerMapRequest(*served, {"/api/universe", {}});
  // The layout may already be done by now, in which case the answer is 200 and has no progress to
  // check.
  if (first.status == 202) {
    const Json progress = Json::parse(first.body);
    EXPECT_EQ(progress["version"], 1);
    EXPECT_EQ(progress["laying_out"]["sectors"], 1000);
  }
  // Waits for the end of the layout; only then must the version show neither progress nor a
  // warning.
  EXPECT_NE(DrawnX(*served, 787), 0);
  const Json version = Json::parse(AnswerMapRequest(*served, {"/api/version", {}}).body);
  EXPECT_TRUE(version["laying_out"].is_null()) << version;
  EXPECT_TRUE(version["warning"].is_null()) << version;
}

}  // namespace
}  // namespace halcyra::testing
