/*
 * Gives two versions of the sample to the background thread, newest first, and checks which of
 * them gets answers. It then asks each request again and compares the body with one made afresh.
 */
#include "serve/answers_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/chart_fixture.h"
#include "serve/command_endpoints.h"

namespace halcyra::testing {
namespace {

std::shared_ptr<MapSnapshot> SampleSnapshot(long long version) {
  auto snapshot = std::make_shared<MapSnapshot>();
  snapshot->universe = UniverseFromDatabase(ReadFileBytes(SamplePath()));
  snapshot->version = version;
  return snapshot;
}

// The answers made ahead are those a request gets; a version older than
// one given before is passed over.
TEST(AnswersAhead, KeepsTheAnswersOfTheNewestVersionGiven) {
  const std::shared_ptr<MapSnapshot> newer = SampleSnapshot(2);
  const std::shared_ptr<MapSnapshot> older = SampleSnapshot(1);
  {
    // Leaving this block joins the thread, so nothing adds to either snapshot while the sizes
    // below are compared.
    AnswersAhead ahead("sample.txt");
    ahead.Give(newer);
    ahead.Give(older);
    ahead.WaitUntilDone();
  }
  EXPECT_EQ(older->kept.Bytes(), 0U);
  EXPECT_GT(newer->kept.Bytes(), 0U);
  for (const WebRequest& request : RequestsToKeepAhead()) {
    const CommandEndpoint& endpoint = *FindCommandEndpoint(request.path);
    // An empty store forces this answer to be computed, which gives the comparison a body that
    // owes nothing to the thread.
    KeptAnswers none;
    const WebAnswer made =
        AnswerCommandEndpoint(endpoint, request, "sample.txt", *newer->universe, none);
    const std::size_t kept = newer->kept.Bytes();
    const WebAnswer answered =
        AnswerCommandEndpoint(endpoint, request, "sample.txt", *newer->universe, newer->kept);
    EXPECT_EQ(answered.body, made.body) << request.path;
    EXPECT_EQ(newer->kept.Bytes(), kept) << request.path << ": made again, not kept ahead";
  }
}

}  // namespace
}  // namespace halcyra::testing
