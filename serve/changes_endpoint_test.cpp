// /api/changes: what changed since the server first read its database, the
// diff command's own answer on the first file and the current one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "chart/chart_fixture.h"
#include "serve/map_site.h"
#include "serve/serve_test_tools.h"
#include "serve/served_universe.h"

namespace halcyra::testing {
namespace {

// Returns text with the first occurrence of from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The sample served by a real server, with a copy of the file as it was
// first read for the diff command to compare with.
class ServedChanges : public ::testing::Test {
 protected:
  ServedChanges()
      : sample_(ReadFileBytes(SamplePath())),
        first_(sample_),
        database_(sample_),
        served_(database_.name(), UniverseFromDatabase(sample_)),
        server_([this](const WebRequest& request) { return AnswerMapRequest(served_, request); }) {}

  std::string Ask(const std::string& target) { return Get(server_.port(), target, server_.host()); }

  // Replaces the database with text and returns the version served once
  // the server has looked at the file again.
  long long Edit(const std::string& text) {
    WriteFileBytes(database_.name(), text);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    return Json::parse(BodyOf(Ask("/api/version")))["version"].get<long long>();
  }

  // Returns the diff command's JSON answer of the first file against the
  // database as it is now.
  std::string DiffAnswer() {
    return Chart({"diff", first_.name(), database_.name(), "--json"}).out;
  }

  const std::string sample_;
  DatabaseFile first_;
  DatabaseFile database_;
  ServedUniverse served_;
  RunningServer server_;
};

TEST_F(ServedChanges, AnswersTheDiffOfTheFirstVersionAgainstTheCurrentOne) {
  // Before any edit: nothing changed, in the diff command's words.
  std::string answer = Ask("/api/changes");
  ASSERT_EQ(StatusOf(answer), 200) << answer;
  EXPECT_NE(answer.find("Content-Type: application/json"), std::string::npos) << answer;
  EXPECT_EQ(BodyOf(answer), DiffAnswer());
  Json document = Json::parse(BodyOf(answer));
  EXPECT_TRUE(document["same"].get<bool>());
  EXPECT_TRUE(document["changes"].empty());

  // A warp added from sector 1 to 5, a note changed, one removed.
  std::string edited = Replaced(sample_, "\n1 2 621 804 -1 0\r", "\n1 3 5 621 804 -1 0\r");
  edited = Replaced(edited, "pirates seen", "pirates gone");
  ASSERT_EQ(Edit(edited), 2);
  answer = Ask("/api/changes");
  ASSERT_EQ(StatusOf(answer), 200) << answer;
  const std::string diff = DiffAnswer();
  EXPECT_EQ(BodyOf(answer), diff);
  document = Json::parse(BodyOf(answer));
  EXPECT_FALSE(document["same"].get<bool>());
  ASSERT_EQ(document["changes"].size(), 2U) << diff;
  EXPECT_EQ(document["changes"][0]["change"], "warp_added") << diff;
  EXPECT_EQ(document["changes"][0]["sector"], 1) << diff;
  EXPECT_EQ(document["changes"][1]["change"], "note_changed") << diff;
  EXPECT_EQ(document["changes"][1]["to"], "pirates gone") << diff;

  // A file that cannot be read keeps version 2 and its changes.
  EXPECT_EQ(Edit("not a database\n"), 2);
  EXPECT_EQ(BodyOf(Ask("/api/changes")), diff);

  // Edited back to what it was first: a new version, and nothing changed
  // since the first.
  ASSERT_EQ(Edit(sample_), 3);
  answer = Ask("/api/changes");
  EXPECT_EQ(BodyOf(answer), DiffAnswer());
  EXPECT_TRUE(Json::parse(BodyOf(answer))["same"].get<bool>());
}

// Made once for each version and kept with its answers: a newer version
// keeps its own, the older one is left as it was.
TEST_F(ServedChanges, KeepsTheAnswerWithEachVersion) {
  const std::shared_ptr<const MapSnapshot> first = served_.Current();
  const std::string unchanged = BodyOf(Ask("/api/changes"));
  ASSERT_TRUE(first->kept.Find("/api/changes"));
  EXPECT_EQ(first->kept.Find("/api/changes")->body, unchanged);

  ASSERT_EQ(Edit(Replaced(sample_, "pirates seen", "pirates gone")), 2);
  const std::string changed = BodyOf(Ask("/api/changes"));
  EXPECT_NE(changed, unchanged);
  ASSERT_TRUE(served_.Current()->kept.Find("/api/changes"));
  EXPECT_EQ(served_.Current()->kept.Find("/api/changes")->body, changed);
  EXPECT_EQ(first->kept.Find("/api/changes")->body, unchanged);
}

TEST_F(ServedChanges, RefusesAQuery) {
  const std::string answer = Ask("/api/changes?since=1");
  EXPECT_EQ(StatusOf(answer), 400) << answer;
  EXPECT_EQ(BodyOf(answer), "unknown query parameter 'since' (takes none)\n");
}

}  // namespace
}  // namespace halcyra::testing
