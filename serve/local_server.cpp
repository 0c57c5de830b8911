#include "serve/local_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

namespace halcyra {

namespace {

void Refuse(httplib::Response& response, int status, const std::string& reason) {
  response.status = status;
  response.set_content(reason + "\n", "text/plain; charset=utf-8");
}

std::size_t QueryBytes(const std::string& target) {
  const auto mark = target.find('?');
  return mark == std::string::npos ? 0 : target.size() - mark - 1;
}

// The checks every request passes before it is answered; returns false
// with the refusal written into response.
bool Accept(const httplib::Request& request, int port, httplib::Response& response) {
  if (request.method != "GET" && request.method != "HEAD") {
    response.set_header("Allow", "GET, HEAD");
    Refuse(response, 405, "only GET and HEAD are answered");
    return false;
  }
  if (request.target.size() > MaxTargetBytes) {
    Refuse(response, 414, "request target over " + std::to_string(MaxTargetBytes) + " bytes");
    return false;
  }
  if (QueryBytes(request.target) > MaxQueryBytes) {
    Refuse(response, 414, "query over " + std::to_string(MaxQueryBytes) + " bytes");
    return false;
  }
  std::size_t headerBytes = 0;
  for (const auto& [name, value] : request.headers) headerBytes += name.size() + value.size();
  if (headerBytes > MaxHeaderBytes || request.headers.size() > MaxHeaderCount) {
    Refuse(response, 431, "request headers too large");
    return false;
  }
  if (request.get_header_value_count("Host") != 1 ||
      !IsOwnHost(request.get_header_value("Host"), port)) {
    Refuse(response, 403,
           "this server answers only requests for 127.0.0.1:" + std::to_string(port) +
               " or localhost:" + std::to_string(port));
    return false;
  }
  return true;
}

// Only SO_REUSEADDR: the library's own choice, SO_REUSEPORT, would let a
// second server bind the same port and share its requests.
void ReuseAddressOnly(socket_t socket) {
  int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

}  // namespace

struct LocalServer::Impl {
  httplib::Server server;
  WebHandler handler;
  int port = 0;
  std::atomic<bool> stopping = false;
  std::atomic<bool> running = false;  // Run has begun and not yet returned
};

bool IsOwnHost(const std::string& host, int port) {
  const std::string number = std::to_string(port);
  const std::string_view given = host;
  for (const std::string_view name :
       {std::string_view("127.0.0.1:"), std::string_view("localhost:")}) {
    if (given.size() == name.size() + number.size() && given.starts_with(name) &&
        given.ends_with(number)) {
      return true;
    }
  }
  return false;
}

LocalServer::LocalServer(WebHandler handler) : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  httplib::Server& server = impl_->server;
  server.set_socket_options(ReuseAddressOnly);
  server.set_keep_alive_timeout(1);
  server.set_read_timeout(5);
  server.set_payload_max_length(0);
  server.set_pre_routing_handler(
      [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        // Answered uncompressed, whatever the browser accepts: over the
        // loopback compressing only costs (brotli takes 7 s for the 4 MB map
        // of 20,000 sectors that goes out whole in 40 ms). The library
        // decides from the request, which it made and owns, not const.
        const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
        return Accept(request, impl->port, response) ? httplib::Server::HandlerResponse::Unhandled
                                                     : httplib::Server::HandlerResponse::Handled;
      });
  server.Get(".*",
             [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
               WebRequest accepted;
               accepted.path = request.path;
               for (const auto& [name, value] : request.params) accepted.query.emplace(name, value);
               const WebAnswer answer = impl->handler(accepted);
               response.status = answer.status;
               response.set_header("Cache-Control", "no-store");
               response.set_header("X-Content-Type-Options", "nosniff");
               response.set_content(answer.body, answer.contentType.c_str());
             });
}

LocalServer::~LocalServer() = default;

int LocalServer::Bind(int port, std::string& reason) {
  const int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                              : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    const int error = errno;
    reason = "cannot listen on 127.0.0.1:" + std::to_string(port);
    if (error == EADDRINUSE || port != 0) {
      reason += error == EACCES ? ": permission denied"
                                : " (is another server using it? choose another with --port)";
    }
    return 0;
  }
  impl_->port = bound;
  return bound;
}

bool LocalServer::Run() {
  impl_->running = true;
  const bool served = impl_->stopping || impl_->server.listen_after_bind();
  impl_->running = false;
  return served;
}

void LocalServer::Stop() {
  impl_->stopping = true;
  // A Run that has begun is waited for until it listens, so that the stop
  // reaches it; one that has not will see stopping.
  while (impl_->running && !impl_->server.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  impl_->server.stop();
}

}  // namespace halcyra
