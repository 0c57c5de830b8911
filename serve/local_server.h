// A web server for this machine alone: it listens on 127.0.0.1, answers GET
// and HEAD, refuses other hosts' names and oversized requests, and hands
// every request it accepts to one function.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace halcyra {

// Longest request target (path and query) accepted, in bytes; longer is 414.
inline constexpr std::size_t MaxTargetBytes = 2048;
// Longest query accepted, in bytes; longer is 414.
inline constexpr std::size_t MaxQueryBytes = 1024;
// Most header bytes (names and values) and header lines accepted; more is 431.
inline constexpr std::size_t MaxHeaderBytes = 8192;
inline constexpr std::size_t MaxHeaderCount = 64;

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

class LocalServer {
 public:
  explicit LocalServer(WebHandler handler);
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
