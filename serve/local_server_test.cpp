/*
 * Sends HTTP requests to a server running on a loopback port and judges the replies by status,
 * headers and body. The handler behind it is Echo, which repeats the path and query it was given,
 * so that a body also shows how the request was decoded. The size tests build their requests from
 * the limits in the header, each meant to break one limit while keeping within the others. Binding
 * a taken port and stopping before running are tested on a LocalServer directly.
 */
#include "serve/local_server.h"

#include <gtest/gtest.h>

#include <string>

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
  // The whole header must match, name, port and nothing more: a missing port, the next port or
  // text after the port is enough for a 403.
  const Case cases[] = {
      {"127.0.0.1:" + port, 200},
      {"localhost:" + port, 200},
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
  // The first Host is the right one, so it is the count of two that gets this refused.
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
