// A web server for this machine alone: it listens on 127.0.0.1, answers GET
// and HEAD, refuses other hosts' names and oversized requests, and hands
// every request it accepts to one function. One thread reads every
// connection's requests, so that slow or idle clients hold no worker; the
// workers answer them.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "serve/http_head.h"

namespace halcyra {

// A request the server accepted: its path (percent-decoded) and its query
// parameters (decoded; a name given twice keeps every value).
struct WebRequest {
  std::string path;
  std::multimap<std::string, std::string> query;
};

struct WebAnswer {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
};

// Answers one accepted request; called from several threads at once.
using WebHandler = std::function<WebAnswer(const WebRequest&)>;

// How long a client may take, and how many are served at once.
struct ServerLimits {
  // From a connection's opening, or the end of its last answer, to the end
  // of its next request's head; a connection past it is closed (with
  // 408 when part of a head came).
  std::chrono::milliseconds headDeadline{5000};
  // For writing one answer; a client that reads slower is closed.
  std::chrono::milliseconds writeDeadline{30000};
  // Connections open at once; more wait to be accepted.
  std::size_t maxConnections = 512;
  // Threads answering requests (0: two for each core, at least eight).
  unsigned workers = 0;
};

class LocalServer {
 public:
  explicit LocalServer(WebHandler handler, ServerLimits limits = {});
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Binds 127.0.0.1:port (0: any free port). Returns the port bound, or 0
  // with the one-line reason in reason.
  int Bind(int port, std::string& reason);

  // Serves on the bound port until Stop is called; returns false when
  // serving failed.
  bool Run();

  // Ends Run; may be called from any thread, before or during Run.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Returns whether a Host header names this server: "127.0.0.1:PORT" or
// "localhost:PORT" for the port it listens on.
bool IsOwnHost(const std::string& host, int port);

}  // namespace halcyra
