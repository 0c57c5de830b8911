#include "serve/universe_versions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_fixture.h"

namespace halcyra::testing {
namespace {

// A version is made for each reading that succeeds, and only then; one that
// fails keeps the last good version and says why.
TEST(UniverseVersions, ReadsAChangedFileAndKeepsTheLastGoodVersion) {
  const std::string first = std::string(EmptyDatabaseHead) + "1 1 2 1 0\r\n2 1 1 1 0\r\n";
  const std::string second =
      std::string(EmptyDatabaseHead) + "1 2 2 3 1 0\r\n2 1 1 1 0\r\n3 1 1 1 0\r\n";
  DatabaseFile database(first);
  std::vector<long long> made;
  UniverseVersions versions(database.name(), UniverseFromDatabase(first),
                            [&made](std::unique_ptr<Universe> universe, long long version) {
                              made.push_back(version);
                              auto snapshot = std::make_shared<MapSnapshot>();
                              snapshot->universe = std::move(universe);
                              snapshot->version = version;
                              return snapshot;
                            });
  const auto afterALook = [&versions] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    versions.Refresh();
    return versions.Current();
  };
  EXPECT_EQ(versions.Current()->version, 1);
  EXPECT_EQ(afterALook()->version, 1);  // unchanged: not read again

  WriteFileBytes(database.name(), second);
  auto current = afterALook();
  EXPECT_EQ(current->version, 2);
  EXPECT_EQ(current->universe->sectors[1].warpCount, 2);
  EXPECT_EQ(versions.Warning(), "");

  WriteFileBytes(database.name(), "not a database\n");
  current = afterALook();
  EXPECT_EQ(current->version, 2);
  EXPECT_NE(versions.Warning().find("; still showing version 2"), std::string::npos)
      << versions.Warning();

  WriteFileBytes(database.name(), first);
  current = afterALook();
  EXPECT_EQ(current->version, 3);
  EXPECT_EQ(current->universe->sectors[1].warpCount, 1);
  EXPECT_EQ(versions.Warning(), "");
  EXPECT_EQ(made, (std::vector<long long>{1, 2, 3}));
}

// A database replaced by a named pipe that nothing writes to is not read
// (the read would wait for ever, and every request with it): the last good
// version stays, with the reason.
TEST(UniverseVersions, AFileReplacedByANamedPipeIsNotWaitedOn) {
  const std::string first = std::string(EmptyDatabaseHead) + "1 1 2 1 0\r\n2 1 1 1 0\r\n";
  DatabaseFile database(first);
  UniverseVersions versions(database.name(), UniverseFromDatabase(first),
                            [](std::unique_ptr<Universe> universe, long long version) {
                              auto snapshot = std::make_shared<MapSnapshot>();
                              snapshot->universe = std::move(universe);
                              snapshot->version = version;
                              return snapshot;
                            });
  ASSERT_EQ(::unlink(database.name().c_str()), 0);
  ASSERT_EQ(::mkfifo(database.name().c_str(), 0600), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  std::future<void> looked = std::async(std::launch::async, [&versions] { versions.Refresh(); });
  if (looked.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the look at the named pipe waits for a writer";
    // A writer that ends at once lets the waiting read end.
    const int writer = ::open(database.name().c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  looked.get();
  EXPECT_EQ(versions.Current()->version, 1);
  EXPECT_EQ(versions.Warning(),
            database.name() + ": not a regular file any more; still showing version 1");
}

}  // namespace
}  // namespace halcyra::testing
