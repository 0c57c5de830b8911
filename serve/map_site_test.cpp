/*
 * Checks the web map's answers mostly through a real server on the sample universe, comparing them
 * with the command line's output, the embedded files and the universe in memory. The fixture joins
 * a temporary database file, the served universe read from it and a running server, and the tests
 * send raw requests and take the status, head and body apart. Two tests rewrite the database file
 * to see versions change; the last of them calls the request handler directly, without a server.
 */
#include "serve/map_site.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_fixture.h"
#include "serve/command_endpoints.h"
#include "serve/serve_test_tools.h"
#include "serve/web_assets.h"

namespace halcyra::testing {
namespace {

// The sample served by a real server on a free port.
class ServedSample : public ::testing::Test {
 protected:
  // The handler refers to served_, so the order of the members matters: the file exists before
  // served_ takes its name, and server_, declared last, is destroyed before the universe its
  // handler reads.
  ServedSample()
      : database_(ReadFileBytes(SamplePath())),
        served_(database_.name(), UniverseFromDatabase(ReadFileBytes(SamplePath()))),
        server_([this](const WebRequest& request) { return AnswerMapRequest(served_, request); }) {}

  // Sends the server's own host as the Host header; a test that needs another host, method or
  // header calls Get itself.
  std::string Ask(const std::string& target) { return Get(server_.port(), target, server_.host()); }

  DatabaseFile database_;
  ServedUniverse served_;
  RunningServer server_;
};

// The expected text comes from running the command itself, so a reworded message needs no change
// here, but the two ways of asking must refuse with the same words.
TEST_F(ServedSample, BadQueriesGetTheCommandLinesReason) {
  struct Case {
    std::string target;
    std::vector<std::string> commandLine;  // the same question on the command line
  };
  const Case cases[] = {
      {"/api/course?from=1&to=x", {"course", "1", "x"}},
      {"/api/course?from=1&to=2000", {"course", "1", "2000"}},
      {"/api/course?from=1", {"course", "1"}},
      {"/api/course?from=1&to=2&avoid=a", {"course", "1", "2", "--avoid", "a"}},
      {"/api/sector/0", {"sector", "0"}},
      {"/api/traffic?weights=heavy", {"traffic", "--weights", "heavy"}},
      {"/api/pairs?limit=-1", {"pairs", "--limit", "-1"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> line = c.commandLine;
    // The database goes right after the command's name: {"course", "1", "x"} is run as course FILE
    // 1 x --json.
    line.insert(line.begin() + 1, database_.name());
    line.push_back("--json");
    const ChartResult expected = Chart(line);
    // Guards the case itself: were the command to accept the question, there would be no reason to
    // compare with.
    ASSERT_EQ(expected.exitCode, 2) << c.target;
    const std::string answer = Ask(c.target);
    EXPECT_EQ(StatusOf(answer), 400) << c.target;
    // Only the first line of the error is the answer's body, its line end included; the + 1 keeps
    // that '\n'.
    EXPECT_EQ(BodyOf(answer), expected.err.substr(0, expected.err.find('\n') + 1)) << c.target;
  }
}

TEST_F(ServedSample, RefusesQueriesTheCommandsDoNotTake) {
  struct Case {
    std::string target;
    std::string reason;
  };
  // The last case needs its length given, since a string built from the bare literal would end at
  // the NUL. In the literal, \000 takes three octal digits and the 2 after it is an ordinary
  // character, so the text is 1, NUL, 2, just as %002 decodes in the target; the whole reason with
  // its line end is 41 bytes.
  const Case cases[] = {
      {"/api/course?from=1&to=2&colour=red", "unknown query parameter 'colour'"},
      {"/api/course?from=1&to=2&to=3", "given more than once"},
      {"/api/nearest?from=1&star_dock=yes", "is 1 or 0"},
      // A value never becomes an option of the command.
      {"/api/course?from=--help&to=2", "'--help' is not a sector number"},
      {"/api/course?from=1&to=2&avoid=--json", "--json"},
      {"/api/around/1?depth=6", "not 1 to 5"},
      {"/api/around/x", "not a sector number"},
      {"/api/around/1?deep=2", "unknown query parameter"},
      // An encoded NUL cuts no reason short.
      {"/api/course?from=1%00zz&to=2", "value '1\\0zz' holds a NUL byte"},
      {"/api/sector/1%00x", "'1\\0x' holds a NUL byte"},
      {"/api/around/1%002", std::string("'1\0002' is not a sector number (1 to 1000)\n", 41)},
  };
  for (const Case& c : cases) {
    const std::string answer = Ask(c.target);
    EXPECT_EQ(StatusOf(answer), 400) << c.target << ": " << answer;
    // Looks for the reason anywhere in the body, so a case may give just the part that tells it
    // from other refusals.
    EXPECT_NE(BodyOf(answer).find(c.reason), std::string::npos) << c.target << ": " << answer;
  }
}

TEST_F(ServedSample, ServesOnlyThePagesOwnFiles) {
  for (const WebAsset& asset : WebAssets()) {
    const std::string answer = Ask(std::string(asset.path));
    EXPECT_EQ(StatusOf(answer), 200) << asset.path;
    EXPECT_EQ(BodyOf(answer), asset.bytes) << asset.path;
  }
  // The loop above would pass on an empty list of files; these two lines make sure the page and
  // its script are really there.
  EXPECT_NE(FindWebAsset("/"), nullptr);
  EXPECT_NE(FindWebAsset("/map.js"), nullptr);
  // None of these may reach a file: climbing paths plain and percent-encoded, paths that would
  // name a page file only if "." or "//" were tidied away, an /api without its slash, an unknown
  // question, and a real file's name with a NUL after it.
  for (const char* target :
       {"/../etc/passwd", "/%2e%2e/etc/passwd", "/%2E%2E%2Fetc%2Fpasswd", "/..%2f..%2fetc/passwd",
        "/style.css/../map.js", "/./style.css", "//style.css", "/index.html", "/etc/passwd",
        "/api/../style.css", "/api", "/api/nothing", "/map.js%00"}) {
    EXPECT_EQ(StatusOf(Ask(target)), 404) << target;
  }
}

// Whatever the answer, a page of another site gets nothing it may read: no
// Access-Control header, even to a preflight or to a request naming an
// Origin.
TEST_F(ServedSample, NoAnswerCarriesCorsHeaders) {
  const std::string origin = "Origin: http://evil.example\r\n";
  const std::string preflight = origin + "Access-Control-Request-Method: GET\r\n";
  struct Case {
    std::string method;
    std::string target;
    std::string host;
    std::string headers;
    int status;
  };
  const std::string host = server_.host();
  // One request for each kind of outcome, since refusals may be answered before the map's handler
  // sees them and so could carry other headers. The long query is more than MaxQueryBytes. In the
  // last case each header value is half of MaxHeaderBytes, and their names and line ends take the
  // two together past it.
  const Case cases[] = {
      {"GET", "/", host, origin, 200},
      {"GET", "/api/course?from=1&to=500", host, origin, 200},
      {"GET", "/api/bubbles", host, origin, 200},
      {"HEAD", "/api/universe", host, origin, 200},
      {"GET", "/favicon.ico", host, origin, 204},
      {"GET", "/api/course?from=1&to=x", host, origin, 400},
      {"GET", "/api/version", "evil.example:" + std::to_string(server_.port()), origin, 403},
      {"GET", "/%2e%2e/etc/passwd", host, origin, 404},
      {"OPTIONS", "/api/version", host, preflight, 405},
      {"POST", "/api/version", host, origin + "Content-Length: 0\r\n", 405},
      {"GET", "/?q=" + std::string(MaxQueryBytes + 1, 'q'), host, origin, 414},
      {"GET", "/", host,
       origin + "X-A: " + std::string(MaxHeaderBytes / 2, 'h') +
           "\r\nX-B: " + std::string(MaxHeaderBytes / 2, 'h') + "\r\n",
       431},
  };
  for (const Case& c : cases) {
    const std::string answer = Get(server_.port(), c.target, c.host, c.headers, c.method);
    EXPECT_EQ(StatusOf(answer), c.status) << c.method << " " << c.target.substr(0, 40);
    // Cuts at the blank line, so words in a body cannot count as a header.
    const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
    // Header names may come in any case, so the head is lowered before the search; the cast to
    // unsigned char is needed because tolower is undefined for negative values.
    std::string lower;
    for (const char ch : head)
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(lower.find("access-control"), std::string::npos)
        << c.method << " " << c.target.substr(0, 40) << ":\n"
        << head;
  }
}

// HEAD gives the headers GET gives, the same length told, and no body; the
// icon browsers ask for is no content rather than an error.
TEST_F(ServedSample, HeadAnswersAsGetWithoutTheBody) {
  for (const char* target : {"/", "/map.js", "/api/universe", "/api/course?from=1&to=500"}) {
    const std::string get = Ask(target);
    std::string head = Get(server_.port(), target, server_.host(), "", "HEAD");
    EXPECT_EQ(StatusOf(head), 200) << target;
    // The library tells a HEAD that ranges may be asked; nothing else differs.
    const std::string ranges = "Accept-Ranges: bytes\r\n";
    if (const auto at = head.find(ranges); at != std::string::npos) head.erase(at, ranges.size());
    // Takes the GET answer up to and including the blank line, 4 bytes, and compares it with the
    // whole HEAD answer, so a body sent after HEAD would fail here too.
    EXPECT_EQ(head, get.substr(0, get.find("\r\n\r\n") + 4)) << target;
  }
  const std::string icon = Ask("/favicon.ico");
  EXPECT_EQ(StatusOf(icon), 204);
  EXPECT_EQ(BodyOf(icon), "");
  EXPECT_NE(FindWebAsset("/favicon.svg"), nullptr);
}

TEST_F(ServedSample, TheUniverseHasEveryDrawnSectorPlacedAndEachPairOfSectorsOnce) {
  const Json map = Json::parse(BodyOf(Ask("/api/universe")));
  EXPECT_EQ(map["version"], 1);
  // The whole map has no centre; the map around a sector, asked for below, names its own.
  EXPECT_EQ(map["centre"], nullptr);
  EXPECT_EQ(map["sectors"].size(), 1000u);
  std::set<std::pair<int, int>> pairs;
  for (const Json& warp : map["warps"]) {
    const int from = warp["from"];
    const int to = warp["to"];
    // Ordering the ends makes 5 to 9 and 9 to 5 the same pair, so a two-way warp listed once from
    // each side would fail the insert.
    EXPECT_TRUE(pairs.insert({std::min(from, to), std::max(from, to)}).second) << from << "-" << to;
    const Universe& universe = *served_.Current()->universe;
    EXPECT_TRUE(HasWarp(universe, static_cast<SectorNumber>(from), to));
    EXPECT_EQ(warp["both_ways"], HasWarp(universe, static_cast<SectorNumber>(to), from));
    // A two-way warp is listed from its lower sector; a one-way warp keeps its own direction,
    // whichever end is lower.
    if (warp["both_ways"]) {
      EXPECT_LT(from, to);
    }
  }
  // The list runs by sector number from 1, so index 786 holds sector 787.
  const Json dock = map["sectors"][786];
  EXPECT_EQ(dock["sector"], 787);
  EXPECT_NE(std::find(dock["marks"].begin(), dock["marks"].end(), "star_dock"),
            dock["marks"].end());
  // The same content is laid out the same way.
  EXPECT_EQ(BodyOf(Ask("/api/universe")), *served_.Current()->Document());

  const Json around = Json::parse(BodyOf(Ask("/api/around/787?depth=1")));
  EXPECT_EQ(around["centre"], 787);
  EXPECT_EQ(around["depth"], 1);
  // At least the centre and one neighbour, yet far fewer than the 1000 of the whole map: the depth
  // really limits what is drawn.
  EXPECT_GE(around["sectors"].size(), 2u);
  EXPECT_LT(around["sectors"].size(), 20u);
}

TEST_F(ServedSample, AChangedFileIsReadAgainAndADamagedOneKeepsTheLastGoodVersion) {
  const std::string text = ReadFileBytes(SamplePath());
  {
    std::ofstream file(database_.name(), std::ios::binary | std::ios::trunc);
    file << text << "\r\n";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_NE(BodyOf(Ask("/api/version")).find("\"version\": 2"), std::string::npos);
  {
    std::ofstream file(database_.name(), std::ios::binary | std::ios::trunc);
    file << "not a database\n";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const Json version = Json::parse(BodyOf(Ask("/api/version")));
  // A file that cannot be read takes no version number: it stays 2, and the fault is told in the
  // warning alone.
  EXPECT_EQ(version["version"], 2);
  EXPECT_NE(version["warning"].get<std::string>().find("not a database"), std::string::npos)
      << version;
  // The last good version still answers.
  EXPECT_EQ(StatusOf(Ask("/api/course?from=1&to=500")), 200);
  EXPECT_EQ(Json::parse(BodyOf(Ask("/api/universe")))["sectors"].size(), 1000u);
}

// The answers kept for one version are not those of the next: a dead end
// made by the new file shows in the next answer.
TEST(MapSite, KeptAnswersAreThoseOfTheVersionServed) {
  // The first file has two sector records and the second three, so the new version differs in its
  // warps and not just in its bytes.
  const std::string before = std::string(EmptyDatabaseHead) + "1 1 2 1 0\r\n2 1 1 1 0\r\n";
  const std::string after =
      std::string(EmptyDatabaseHead) + "1 2 2 3 1 0\r\n2 1 1 1 0\r\n3 1 1 1 0\r\n";
  DatabaseFile database(before);
  ServedUniverse served(database.name(), UniverseFromDatabase(before));
  std::vector<std::string> deadends;
  // The order matters: served starts on the first text, and the second replaces it in the same
  // file, which has to be noticed between requests.
  for (const std::string& text : {before, after}) {
    SCOPED_TRACE(text);
    if (text == after) {
      WriteFileBytes(database.name(), after);
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
    for (const char* command : {"deadends", "bubbles", "bottlenecks", "traffic"}) {
      // Run on the file as it stands in this round, so the expected output follows the version
      // that should be served.
      const ChartResult expected = Chart({command, database.name(), "--json"});
      ASSERT_LE(expected.exitCode, 1) << expected.err;
      if (command == std::string_view("deadends")) deadends.push_back(expected.out);
      // Asked twice, since the first answer may be worked out and the second taken from the kept
      // ones; both must be the command's exact bytes.
      for (int time = 0; time < 2; ++time) {
        const WebAnswer answer = AnswerMapRequest(served, {std::string("/api/") + command, {}});
        EXPECT_EQ(answer.body, expected.out) << command;
      }
    }
  }
  EXPECT_EQ(served.Current()->version, 2);
  // Proves the two versions differ in an answer; if they did not, an answer wrongly kept from
  // version 1 would pass unseen.
  EXPECT_NE(deadends[0], deadends[1]);
}

}  // namespace
}  // namespace halcyra::testing
