// Test tools of the web map's server: a server on a free port in a thread
// of its own, and requests written byte for byte on a socket.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <utility>

#include "serve/local_server.h"

namespace halcyra::testing {

// A LocalServer on a free port of 127.0.0.1, serving until destroyed.
class RunningServer {
 public:
  explicit RunningServer(WebHandler handler, ServerLimits limits = {})
      : server_(std::move(handler), limits) {
    std::string reason;
    port_ = server_.Bind(0, reason);
    EXPECT_NE(port_, 0) << reason;
    thread_ = std::thread([this] { server_.Run(); });
  }
  ~RunningServer() {
    server_.Stop();
    thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;
  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  LocalServer server_;
  int port_ = 0;
  std::thread thread_;
};

// Connects to address:port; returns the socket, or -1. A read on it that
// waits 60 s fails, so that a server that never answers fails the test
// rather than hanging it.
inline int ConnectTo(const char* address, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const timeval wait{60, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, address, &to.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Writes bytes whole to fd; returns false when it cannot.
inline bool SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Returns all fd receives until the server closes the connection (or a
// read waits a minute).
inline std::string ReadUntilClosed(int fd) {
  std::string answer;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = recv(fd, buffer, sizeof(buffer), 0)) > 0) answer.append(buffer, n);
  return answer;
}

// Writes request as it is to 127.0.0.1:port and returns all the server
// answers until it closes the connection; with halfClose, the client says
// after the request that it sends no more.
inline std::string RawRequest(int port, const std::string& request, bool halfClose = false) {
  const int fd = ConnectTo("127.0.0.1", port);
  if (fd < 0) return "(no connection)";
  SendAll(fd, request);
  if (halfClose) shutdown(fd, SHUT_WR);
  std::string answer;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = recv(fd, buffer, sizeof(buffer), 0)) > 0) answer.append(buffer, n);
  close(fd);
  return answer;
}

// Asks for target on fd, a kept-alive connection to a server whose Host is
// host, and returns the whole answer (up to its Content-Length), or what
// came before the connection ended.
inline std::string AskKeptAlive(int fd, const std::string& target, const std::string& host) {
  if (!SendAll(fd, "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n")) return {};
  std::string answer;
  std::size_t whole = std::string::npos;
  char buffer[65536];
  while (whole == std::string::npos || answer.size() < whole) {
    const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
    const std::size_t headEnd = answer.find("\r\n\r\n");
    const std::size_t length = answer.find("Content-Length: ");
    if (whole == std::string::npos && headEnd != std::string::npos && length < headEnd) {
      whole = headEnd + 4 + std::stoul(answer.substr(length + 16));
    }
  }
  return answer;
}

// A GET of target with Host host and the extra header lines given.
inline std::string Get(int port, const std::string& target, const std::string& host,
                       const std::string& headers = "", const std::string& method = "GET") {
  return RawRequest(port, method + " " + target + " HTTP/1.1\r\nHost: " + host +
                              "\r\nConnection: close\r\n" + headers + "\r\n");
}

// Returns the status code of an answer ("HTTP/1.1 403 ..." gives 403), or 0.
inline int StatusOf(const std::string& answer) {
  if (answer.size() < 12 || !answer.starts_with("HTTP/1.1 ")) return 0;
  return std::stoi(answer.substr(9, 3));
}

// Returns the body of an answer (after the blank line).
inline std::string BodyOf(const std::string& answer) {
  const auto end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

}  // namespace halcyra::testing
