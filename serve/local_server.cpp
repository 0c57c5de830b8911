#include "serve/local_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace halcyra {

namespace {

using Clock = std::chrono::steady_clock;

// How much one read of a connection takes at most.
constexpr std::size_t ReadChunk = 16384;

// One client's connection: what it sent and not yet answered, and until
// when its next request's head may take.
struct Connection {
  explicit Connection(int socket) : fd(socket) {}
  ~Connection() { close(fd); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd;
  std::string received;
  Clock::time_point deadline;
  bool peerClosed = false;  // the client has sent all it will
};

int MillisecondsUntil(Clock::time_point when, Clock::time_point now) {
  if (when <= now) return 0;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::min<long long>(left, 60000));
}

// Sends bytes whole on fd (non-blocking) by deadline; returns false when the
// client is gone or reads too slowly.
bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const Clock::time_point now = Clock::now();
      if (now >= deadline) return false;
      pollfd writable{fd, POLLOUT, 0};
      poll(&writable, 1, MillisecondsUntil(deadline, now));
    } else {
      return false;
    }
  }
  return true;
}

// Whether received holds anything but the empty lines allowed before a
// request.
bool HoldsPartOfAHead(const std::string& received) {
  return received.find_first_not_of("\r\n") != std::string::npos;
}

std::string RefusalBytes(int status, const std::string& reason, bool closing,
                         std::string_view allow = {}) {
  const std::string body = reason + "\n";
  return AnswerBytes({status, "text/plain; charset=utf-8", body, false, closing, allow});
}

}  // namespace

struct LocalServer::Impl {
  WebHandler handler;
  ServerLimits limits;
  int listenFd = -1;
  int port = 0;
  int wake[2] = {-1, -1};  // a pipe: Stop and the workers wake the reading thread
  std::atomic<bool> stopping = false;

  std::mutex mutex;  // guards the five below
  std::condition_variable work;
  std::deque<std::unique_ptr<Connection>> toAnswer;   // from the reading thread to the workers
  std::vector<std::unique_ptr<Connection>> answered;  // back, to read the next request
  std::size_t withWorkers = 0;  // connections given and not yet back or closed
  bool workersEnd = false;

  void Wake() const {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
  }
  // Each worker: answers the connections given until the server ends.
  void Work();
  // Answers the requests whose heads connection holds complete; returns
  // whether it stays open for more.
  bool AnswerHeads(Connection& connection);
  // Returns the bytes answering head, and whether the connection closes
  // after them.
  std::string Respond(const RequestHead& head, bool& closing);
  // Hands connection to the workers.
  void GiveToWorkers(std::unique_ptr<Connection> connection);
};

bool IsOwnHost(const std::string& host, int port) {
  const std::string number = std::to_string(port);
  // Host names are told apart without regard to case.
  std::string given = host;
  for (char& c : given) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const std::string_view name :
       {std::string_view("127.0.0.1:"), std::string_view("localhost:")}) {
    if (given.size() == name.size() + number.size() && given.starts_with(name) &&
        given.ends_with(number)) {
      return true;
    }
  }
  return false;
}

std::string LocalServer::Impl::Respond(const RequestHead& head, bool& closing) {
  // Without a framed body to pass over, a connection whose request carried
  // one, or could not be read, is closed after the answer.
  closing = !head.KeepAlive() || head.HasBody() || stopping;
  if (head.refusal != 0) {
    if (head.refusal != 405) closing = true;
    return RefusalBytes(head.refusal, head.reason, closing, head.refusal == 405 ? "GET, HEAD" : "");
  }
  const std::string* host = head.Header("Host");
  if (head.HeaderCount("Host") != 1 || !IsOwnHost(*host, port)) {
    return RefusalBytes(403,
                        "this server answers only requests for 127.0.0.1:" + std::to_string(port) +
                            " or localhost:" + std::to_string(port),
                        closing);
  }
  const std::string_view target = head.target;
  const std::size_t mark = target.find('?');
  WebRequest request;
  request.path = PercentDecoded(target.substr(0, mark), false);
  if (mark != std::string_view::npos) {
    for (auto& [name, value] : QueryPairs(target.substr(mark + 1))) {
      request.query.emplace(std::move(name), std::move(value));
    }
  }
  WebAnswer answer;
  try {
    answer = handler(request);
  } catch (const std::exception& error) {
    answer = {500, "text/plain; charset=utf-8",
              std::string("internal error: ") + error.what() + "\n"};
  }
  return AnswerBytes(
      {answer.status, answer.contentType, answer.body, head.method == "HEAD", closing, {}});
}

bool LocalServer::Impl::AnswerHeads(Connection& connection) {
  for (;;) {
    const std::size_t length = HeadLength(connection.received);
    if (length == 0) {
      const auto [status, reason] = OverlongHead(connection.received);
      if (status != 0) {
        SendAll(connection.fd, RefusalBytes(status, reason, true),
                Clock::now() + limits.writeDeadline);
        return false;
      }
      // The rest of a head to come, unless the client has sent all it will.
      return !connection.peerClosed && !stopping;
    }
    const RequestHead head =
        ReadRequestHead(std::string_view(connection.received).substr(0, length));
    connection.received.erase(0, length);
    bool closing = false;
    const std::string bytes = Respond(head, closing);
    if (!SendAll(connection.fd, bytes, Clock::now() + limits.writeDeadline) || closing)
      return false;
  }
}

void LocalServer::Impl::GiveToWorkers(std::unique_ptr<Connection> connection) {
  {
    const std::lock_guard lock(mutex);
    toAnswer.push_back(std::move(connection));
    ++withWorkers;
  }
  work.notify_one();
}

void LocalServer::Impl::Work() {
  std::unique_lock lock(mutex);
  for (;;) {
    work.wait(lock, [this] { return workersEnd || !toAnswer.empty(); });
    if (workersEnd) return;
    std::unique_ptr<Connection> connection = std::move(toAnswer.front());
    toAnswer.pop_front();
    lock.unlock();
    const bool open = AnswerHeads(*connection);
    if (!open) connection.reset();  // closes it
    lock.lock();
    --withWorkers;
    if (open) {
      answered.push_back(std::move(connection));
      Wake();
    }
  }
}

LocalServer::LocalServer(WebHandler handler, ServerLimits limits)
    : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  impl_->limits = limits;
  if (pipe2(impl_->wake, O_CLOEXEC | O_NONBLOCK) != 0) impl_->wake[0] = impl_->wake[1] = -1;
}

LocalServer::~LocalServer() {
  if (impl_->listenFd >= 0) close(impl_->listenFd);
  for (const int fd : impl_->wake) {
    if (fd >= 0) close(fd);
  }
}

int LocalServer::Bind(int port, std::string& reason) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  // Only SO_REUSEADDR: SO_REUSEPORT would let a second server bind the same
  // port and share its requests.
  const int yes = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (fd < 0 || impl_->wake[0] < 0 ||
      setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes)) != 0 ||
      bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(fd, SOMAXCONN) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const int error = errno;
    if (fd >= 0) close(fd);
    reason = "cannot listen on 127.0.0.1:" + std::to_string(port);
    if (error == EADDRINUSE || port != 0) {
      reason += error == EACCES ? ": permission denied"
                                : " (is another server using it? choose another with --port)";
    }
    return 0;
  }
  impl_->listenFd = fd;
  impl_->port = ntohs(address.sin_port);
  return impl_->port;
}

bool LocalServer::Run() {
  Impl& impl = *impl_;
  if (impl.stopping) return true;
  if (impl.listenFd < 0) return false;
  unsigned workerCount = impl.limits.workers;
  if (workerCount == 0) workerCount = std::max(8U, 2 * std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < workerCount; ++i) workers.emplace_back([&impl] { impl.Work(); });

  // The connections waiting for (the rest of) a request; those given to
  // the workers are theirs until they come back through answered.
  std::vector<std::unique_ptr<Connection>> reading;
  std::size_t given = 0;  // connections with the workers, as last counted
  std::vector<pollfd> polled;
  bool failed = false;
  while (!impl.stopping) {
    const std::size_t open = reading.size() + given;
    polled.clear();
    polled.push_back({impl.wake[0], POLLIN, 0});
    polled.push_back({open < impl.limits.maxConnections ? impl.listenFd : -1, POLLIN, 0});
    Clock::time_point next = Clock::time_point::max();
    for (const auto& connection : reading) {
      polled.push_back({connection->fd, POLLIN, 0});
      next = std::min(next, connection->deadline);
    }
    const Clock::time_point before = Clock::now();
    const int timeout = next == Clock::time_point::max() ? -1 : MillisecondsUntil(next, before);
    if (poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) {
      failed = true;
      break;
    }
    const Clock::time_point now = Clock::now();

    // Each connection read; one whose head is complete (or can no longer
    // be) goes to the workers, one past its deadline is closed.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < reading.size(); ++i) {
      std::unique_ptr<Connection>& connection = reading[i];
      bool closed = false;
      if (polled[i + 2].revents != 0) {
        char buffer[ReadChunk];
        const ssize_t got = recv(connection->fd, buffer, sizeof(buffer), 0);
        if (got > 0) {
          connection->received.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
          connection->peerClosed = true;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
          closed = true;
        }
      }
      if (!closed && (connection->peerClosed || HeadLength(connection->received) != 0 ||
                      OverlongHead(connection->received).first != 0)) {
        impl.GiveToWorkers(std::move(connection));
        continue;
      }
      if (!closed && now >= connection->deadline) {
        if (HoldsPartOfAHead(connection->received)) {
          const std::string bytes = RefusalBytes(408, "request head not complete in time", true);
          [[maybe_unused]] const ssize_t sent =
              send(connection->fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
        closed = true;
      }
      if (!closed) reading[kept++] = std::move(connection);
    }
    reading.resize(kept);

    if (polled[0].revents != 0) {
      char drained[256];
      while (read(impl.wake[0], drained, sizeof(drained)) > 0) {
      }
    }
    {
      const std::lock_guard lock(impl.mutex);
      for (auto& connection : impl.answered) {
        connection->deadline = now + impl.limits.headDeadline;
        reading.push_back(std::move(connection));
      }
      impl.answered.clear();
      given = impl.withWorkers;
    }
    // A connection may have brought its next request with the last one.
    // Those are read at the next turn: poll sees the bytes the kernel holds,
    // and a head already received completes at once.
    if (polled[1].revents != 0) {
      while (reading.size() + given < impl.limits.maxConnections) {
        const int fd = accept4(impl.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        const int yes = 1;
        // Each answer goes out in one write; no waiting for the client's
        // acknowledgement of the last.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        auto connection = std::make_unique<Connection>(fd);
        connection->deadline = now + impl.limits.headDeadline;
        reading.push_back(std::move(connection));
      }
    }
  }

  {
    const std::lock_guard lock(impl.mutex);
    impl.workersEnd = true;
  }
  impl.work.notify_all();
  for (std::thread& worker : workers) worker.join();
  const std::lock_guard lock(impl.mutex);
  impl.toAnswer.clear();
  impl.answered.clear();
  return !failed;
}

void LocalServer::Stop() {
  impl_->stopping = true;
  impl_->Wake();
}

}  // namespace halcyra
