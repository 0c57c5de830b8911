#include "serve/local_server.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <string>
#include <vector>

#include "serve/serve_test_tools.h"

namespace halcyra::testing {
namespace {

// The query is a multimap, so parameters come out in order of name, whatever their order in the
// request.
WebAnswer Echo(const WebRequest& request) {
  std::string body = request.path;
  for (const auto& [name, value] : request.query) body += " " + name + "=" + value;
  return WebAnswer{200, "text/plain", body};
}

TEST(LocalServer, AnswersItsOwnHostNamesOnly) {
  RunningServer server(Echo);
  const std::string port = std::to_string(server.port());
  struct Case {
    std::string host;
    int status;
  };
  const Case cases[] = {
      {"127.0.0.1:" + port, 200},
      {"localhost:" + port, 200},
      {"LocalHost:" + port, 200},
      {"127.0.0.1", 403},
      {"localhost", 403},
      {"evil.example:" + port, 403},
      {"127.0.0.1:" + std::to_string(server.port() + 1), 403},
      {"LOCALHOST:" + port + ".evil.example", 403},
      {"", 403},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatusOf(Get(server.port(), "/", c.host)), c.status) << "Host: " << c.host;
  }
  // No Host at all, and two of them.
  EXPECT_EQ(StatusOf(RawRequest(server.port(), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n")),
            403);
  EXPECT_EQ(StatusOf(Get(server.port(), "/", server.host(), "Host: evil.example\r\n")), 403);
}

TEST(LocalServer, AnswersGetAndHeadOnly) {
  RunningServer server(Echo);
  const std::string head = Get(server.port(), "/x", server.host(), "", "HEAD");
  EXPECT_EQ(StatusOf(head), 200);
  EXPECT_EQ(BodyOf(head), "");
  // The refusal comes from the check made before routing, which also sets the Allow header.
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "CONNECT"}) {
    const std::string answer =
        Get(server.port(), "/x", server.host(), "Content-Length: 0\r\n", method);
    EXPECT_EQ(StatusOf(answer), 405) << method;
    EXPECT_NE(answer.find("Allow: GET, HEAD\r\n"), std::string::npos) << method;
  }
}

// Each request head as it is sent, and the status of its answer.
TEST(LocalServer, AnswersEachRequestHeadAsDocumented) {
  RunningServer server(Echo);
  const std::string host = "Host: " + server.host() + "\r\n";
  // Header lines to make count lines in all, Host and Connection included.
  const auto lines = [&](std::size_t count) {
    std::string text = host + "Connection: close\r\n";
    for (std::size_t i = 2; i < count; ++i) text += "X-" + std::to_string(i) + ": 1\r\n";
    return text;
  };
  struct Case {
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"GET / HTTP/1.1\r\n" + lines(2) + "\r\n", 200},
      {"GET / HTTP/1.0\r\n" + host + "\r\n", 200},
      // Line ends of LF alone, and an empty line before the request.
      {"\r\nGET / HTTP/1.1\n" + host + "Connection: close\n\n", 200},
      {"FOO / HTTP/1.1\r\n" + lines(2) + "\r\n", 405},
      {"get / HTTP/1.1\r\n" + lines(2) + "\r\n", 405},
      {"Get / HTTP/1.1\r\n" + lines(2) + "\r\n", 405},
      {"GET / HTTP/1.1\r\n" + lines(MaxHeaderCount) + "\r\n", 200},
      {"GET / HTTP/1.1\r\n" + lines(MaxHeaderCount + 1) + "\r\n", 431},
      // One header line over the limit alone.
      {"GET / HTTP/1.1\r\n" + lines(2) + "X-Long: " + std::string(MaxHeaderBytes, 'x') + "\r\n\r\n",
       431},
      {"GET / HTTP/1.1\r\n" + lines(2) + "X-Longer: " + std::string(40000, 'x') + "\r\n\r\n", 431},
      {"GET /" + std::string(20000, 'd') + " HTTP/1.1\r\n" + lines(2) + "\r\n", 414},
      {"GET / HTTP/2.0\r\n" + lines(2) + "\r\n", 400},
      {"GET /\r\n" + lines(2) + "\r\n", 400},
      {"GET x HTTP/1.1\r\n" + lines(2) + "\r\n", 400},
      {"G(T / HTTP/1.1\r\n" + lines(2) + "\r\n", 400},
      {"GET / HTTP/1.1\r\n" + lines(2) + "No colon here\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + lines(2) + "X-A: 1\r\n folded\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    const std::string answer = RawRequest(server.port(), c.request);
    EXPECT_EQ(StatusOf(answer), c.status) << c.request.substr(0, 120);
    if (c.status == 405) {
      EXPECT_NE(answer.find("Allow: GET, HEAD\r\n"), std::string::npos) << answer;
    }
  }
  EXPECT_EQ(StatusOf(Get(server.port(), "/", server.host())), 200);
}

// Requests sent one after another without waiting are each answered, in
// order, on the one connection; a client that says after its request that
// it sends no more still gets its answer.
TEST(LocalServer, AnswersPipelinedAndHalfClosedRequests) {
  RunningServer server(Echo);
  const std::string host = "Host: " + server.host() + "\r\n";
  std::string pipelined;
  for (const char* path : {"/a", "/b", "/c"})
    pipelined += std::string("GET ") + path + " HTTP/1.1\r\n" + host + "\r\n";
  pipelined += "GET /d HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n";
  std::string answers = RawRequest(server.port(), pipelined);
  std::vector<std::string> bodies;
  for (std::size_t at = answers.find("HTTP/1.1 "); at != std::string::npos;
       at = answers.find("HTTP/1.1 ", at + 1)) {
    EXPECT_EQ(StatusOf(answers.substr(at)), 200);
    const std::size_t body = answers.find("\r\n\r\n", at) + 4;
    bodies.push_back(answers.substr(body, 2));
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"/a", "/b", "/c", "/d"})) << answers;

  for (const bool keepAlive : {false, true}) {
    const std::string answer = RawRequest(
        server.port(),
        "GET /x HTTP/1.1\r\n" + host + (keepAlive ? "" : "Connection: close\r\n") + "\r\n", true);
    EXPECT_EQ(StatusOf(answer), 200) << keepAlive;
    EXPECT_EQ(BodyOf(answer), "/x") << keepAlive;
  }
}

// A decoded NUL is a byte like any other, in the path and the query.
TEST(LocalServer, PassesEncodedNulsOnWhole) {
  RunningServer server(Echo);
  const std::string answer = Get(server.port(), "/a%00b?q=c%00d", server.host());
  EXPECT_EQ(BodyOf(answer), std::string("/a\0b q=c\0d", 10));
}

// Clients that send their heads a byte at a time, or nothing, hold no
// worker: the server goes on answering the others.
TEST(LocalServer, SlowAndIdleClientsHoldNoWorker) {
  ServerLimits limits;
  limits.headDeadline = std::chrono::minutes(5);
  limits.workers = 2;
  RunningServer server(Echo, limits);
  std::vector<int> slow;
  for (int i = 0; i < 120; ++i) {
    const int fd = ConnectTo("127.0.0.1", server.port());
    ASSERT_GE(fd, 0);
    if (i % 6 != 0) SendAll(fd, "GET / HTTP/1.1\r\nHost: " + server.host() + "\r\nX-Slow: ");
    slow.push_back(fd);
  }
  // Read with a minute's limit: held behind them, it would get no answer.
  for (int i = 0; i < 5; ++i) {
    const std::string answer = Get(server.port(), "/other", server.host());
    EXPECT_EQ(StatusOf(answer), 200);
    EXPECT_EQ(BodyOf(answer), "/other");
  }
  for (const int fd : slow) close(fd);
}

// The deadline holds for the whole head, however often a byte of it comes;
// a connection that sends nothing is closed without an answer.
TEST(LocalServer, ClosesAConnectionWhoseHeadIsNotCompleteInTime) {
  ServerLimits limits;
  limits.headDeadline = std::chrono::seconds(1);
  RunningServer server(Echo, limits);
  const int trickling = ConnectTo("127.0.0.1", server.port());
  const int idle = ConnectTo("127.0.0.1", server.port());
  ASSERT_GE(trickling, 0);
  ASSERT_GE(idle, 0);
  const std::string head = "GET / HTTP/1.1\r\nHost: " + server.host() + "\r\n";
  std::string answer;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (std::size_t i = 0; std::chrono::steady_clock::now() < giveUp; ++i) {
    // A byte each 100 ms: far more often than the deadline.
    const std::string byte = i < head.size() ? head.substr(i, 1) : std::string("X");
    if (!SendAll(trickling, byte)) break;
    pollfd readable{trickling, POLLIN, 0};
    if (poll(&readable, 1, 100) > 0) {
      answer = ReadUntilClosed(trickling);
      break;
    }
  }
  EXPECT_EQ(StatusOf(answer), 408) << answer;
  char byte = 0;
  EXPECT_EQ(recv(idle, &byte, 1, 0), 0) << "the idle connection is still open";
  close(trickling);
  close(idle);
}

TEST(LocalServer, RefusesOversizedRequests) {
  RunningServer server(Echo);
  // With the slash before it the target is 2049 bytes, one over the limit.
  const std::string longPath(MaxTargetBytes, 'a');
  EXPECT_EQ(StatusOf(Get(server.port(), "/" + longPath, server.host())), 414);
  // The query is 1026 bytes with its "q=", over its own limit of 1024, while the whole target
  // stays far below 2048. The last case of this test makes it exactly 1024.
  EXPECT_EQ(StatusOf(Get(server.port(), "/?q=" + std::string(MaxQueryBytes, 'b'), server.host())),
            414);
  std::string manyHeaders;
  // Counts up to and including the limit, which gives 65 short headers: too many lines, but only a
  // few hundred bytes.
  for (std::size_t i = 0; i <= MaxHeaderCount; ++i)
    manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
  EXPECT_EQ(StatusOf(Get(server.port(), "/", server.host(), manyHeaders)), 431);
  // Neither header passes 8192 bytes alone; their sum of 10006 does.
  const std::string bigHeaders =
      "X-A: " + std::string(5000, 'c') + "\r\nX-B: " + std::string(5000, 'c') + "\r\n";
  EXPECT_EQ(StatusOf(Get(server.port(), "/", server.host(), bigHeaders)), 431);
  // A request line beyond what the library reads at all is refused too,
  // and the server goes on answering.
  EXPECT_GE(StatusOf(Get(server.port(), "/" + std::string(20000, 'd'), server.host())), 400);
  EXPECT_EQ(StatusOf(Get(server.port(), "/", server.host())), 200);
  // Just within the limits.
  EXPECT_EQ(
      StatusOf(Get(server.port(), "/?q=" + std::string(MaxQueryBytes - 2, 'b'), server.host())),
      200);
}

// Empty lines before a request are passed over, but not without end: a
// client that sends nothing else is refused as soon as they are more than
// a head may hold, not read on until the deadline.
TEST(LocalServer, RefusesEndlessEmptyLinesBeforeARequest) {
  ServerLimits limits;
  limits.headDeadline = std::chrono::minutes(5);
  RunningServer server(Echo, limits);
  for (const char* line : {"\r\n", "\n"}) {
    std::string empty;
    while (empty.size() <= 2 * MaxHeadBytes) empty += line;
    const int fd = ConnectTo("127.0.0.1", server.port());
    ASSERT_GE(fd, 0);
    SendAll(fd, empty);
    const std::string answer = ReadUntilClosed(fd);
    close(fd);
    EXPECT_EQ(StatusOf(answer), 400) << answer;
  }
  EXPECT_EQ(StatusOf(Get(server.port(), "/", server.host())), 200);
}

TEST(LocalServer, SendsNoCorsHeadersAndDecodesTheQuery) {
  RunningServer server(Echo);
  // %20 must reach the handler as a space and %35 as the digit 5.
  const std::string answer =
      Get(server.port(), "/a%20b?from=1&to=%35", server.host(), "Origin: http://evil.example\r\n");
  EXPECT_EQ(StatusOf(answer), 200);
  EXPECT_EQ(answer.find("Access-Control"), std::string::npos) << answer;
  EXPECT_EQ(BodyOf(answer), "/a b from=1 to=5");
}

// Compressing costs more than it saves over the loopback: brotli took 7 s
// for the map of 20,000 sectors.
TEST(LocalServer, AnswersUncompressedWhateverTheBrowserAccepts) {
  RunningServer server(Echo);
  for (const char* accepted : {"br", "gzip", "gzip, deflate, br"}) {
    // 600 equal letters of plain text are what the library would gladly compress, if built with
    // support for it, were Accept-Encoding not erased first.
    const std::string answer = Get(server.port(), "/text?q=" + std::string(600, 'a'), server.host(),
                                   std::string("Accept-Encoding: ") + accepted + "\r\n");
    EXPECT_EQ(StatusOf(answer), 200) << accepted;
    EXPECT_EQ(answer.find("Content-Encoding"), std::string::npos) << accepted << ": " << answer;
    EXPECT_EQ(BodyOf(answer), "/text q=" + std::string(600, 'a')) << accepted;
  }
}

TEST(LocalServer, ListensOn127001Only) {
  RunningServer server(Echo);
  // 127.0.0.2 reaches this machine too, but nothing listens there.
  EXPECT_EQ(ConnectTo("127.0.0.2", server.port()), -1);
}

TEST(LocalServer, ASecondServerOnTheSamePortIsRefused) {
  RunningServer first(Echo);
  LocalServer second(Echo);
  std::string reason;
  // Fails because the socket options leave out SO_REUSEPORT; with it both servers could hold the
  // port.
  EXPECT_EQ(second.Bind(first.port(), reason), 0);
  EXPECT_NE(reason.find("another server"), std::string::npos) << reason;
  EXPECT_EQ(StatusOf(Get(first.port(), "/", first.host())), 200);
}

TEST(LocalServer, StopBeforeRunEndsRunAtOnce) {
  LocalServer server(Echo);
  std::string reason;
  ASSERT_NE(server.Bind(0, reason), 0) << reason;
  // Run has not begun, so Stop does not wait but leaves its flag set. Run then returns true
  // without listening; if it listened, this test would hang.
  server.Stop();
  EXPECT_TRUE(server.Run());
}

}  // namespace
}  // namespace halcyra::testing
