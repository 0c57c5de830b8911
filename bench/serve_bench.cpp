// halcyra-chart serve: the answers of the web map's server in-process, from
// the universe already loaded (the request's handling without the socket);
// the analyses of the whole universe answered from the answers kept for the
// version, and as the first request makes them.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_fixture.h"
#include "chart/chart_database.h"
#include "serve/command_endpoints.h"
#include "serve/map_site.h"

namespace halcyra::bench {
namespace {

// The load's warnings go into a local stream and are dropped when the function returns, so they
// don't reach the benchmark's output. The caller owns the universe.
std::unique_ptr<Universe> Loaded(const std::string& name) {
  auto universe = std::make_unique<Universe>();
  std::ostringstream warnings;
  LoadChartDatabase(name, *universe, warnings);
  return universe;
}

// Parses the query once, before the timed loop, so that only AnswerMapRequest is measured. The
// served universe lives across all iterations, which lets later ones find what earlier ones left
// in it.
void BM_Serve(benchmark::State& state, const char* profile, const char* path, const char* query) {
  const std::string name = UniversePath(profile);
  ServedUniverse served(name, Loaded(name));
  WebRequest request{path, {}};
  std::string text = query;
  // Cuts one pair off the front in each round. "from=1&to=787" gives from = 1 and leaves "to=787";
  // the second round finds no '&', so find returns npos, the pair is the whole rest and the text
  // becomes empty. Nothing is percent-decoded here, so the queries below are written plain.
  while (!text.empty()) {
    const std::string pair = text.substr(0, text.find('&'));
    const auto equals = pair.find('=');
    // A pair without '=' becomes a name with an empty value, because substr(0, npos) is the whole
    // pair.
    request.query.emplace(pair.substr(0, equals),
                          equals == std::string::npos ? "" : pair.substr(equals + 1));
    text = pair.size() < text.size() ? text.substr(pair.size() + 1) : "";
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(AnswerMapRequest(served, request));
  }
}

// The analyses of the whole universe as the first request of a version
// makes them, before their answers are kept.
void BM_Unkept(benchmark::State& state, const char* profile, const char* path, const char* query) {
  const std::string name = UniversePath(profile);
  const std::unique_ptr<Universe> universe = Loaded(name);
  WebRequest request{path, {}};
  // One name=value pair at most: nothing splits at '&' here, so a second pair would end up inside
  // the first one's value.
  if (*query) {
    const std::string pair = query;
    request.query.emplace(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
  }
  // The path has to name a command endpoint, since the result is dereferenced at once.
  const CommandEndpoint& endpoint = *FindCommandEndpoint(path);
  for (auto _ : state) {
    // Made anew in every iteration, so that no answer is carried over from the one before.
    KeptAnswers none;
    benchmark::DoNotOptimize(AnswerCommandEndpoint(endpoint, request, name, *universe, none));
  }
}

#define UNKEPT_BENCHMARK(name, path, query)                                \
  BENCHMARK_CAPTURE(BM_Unkept, name##_realistic, "realistic", path, query) \
      ->Unit(benchmark::kMicrosecond);                                     \
  BENCHMARK_CAPTURE(BM_Unkept, name##_dense, "dense", path, query)->Unit(benchmark::kMicrosecond)

UNKEPT_BENCHMARK(traffic, "/api/traffic", "limit=100");
UNKEPT_BENCHMARK(traffic_uniform, "/api/traffic", "weights=uniform");
UNKEPT_BENCHMARK(deadends, "/api/deadends", "");
UNKEPT_BENCHMARK(bottlenecks, "/api/bottlenecks", "");
UNKEPT_BENCHMARK(bubbles, "/api/bubbles", "");

#define SERVE_BENCHMARK(name, path, query)                                \
  BENCHMARK_CAPTURE(BM_Serve, name##_realistic, "realistic", path, query) \
      ->Unit(benchmark::kMicrosecond);                                    \
  BENCHMARK_CAPTURE(BM_Serve, name##_dense, "dense", path, query)->Unit(benchmark::kMicrosecond)

SERVE_BENCHMARK(universe, "/api/universe", "");
SERVE_BENCHMARK(version, "/api/version", "");
SERVE_BENCHMARK(course, "/api/course", "from=1&to=787");
SERVE_BENCHMARK(sector, "/api/sector/787", "");
SERVE_BENCHMARK(nearest, "/api/nearest", "from=1&buys=O&limit=10");
SERVE_BENCHMARK(pairs, "/api/pairs", "limit=50");
SERVE_BENCHMARK(deadends, "/api/deadends", "");
SERVE_BENCHMARK(bottlenecks, "/api/bottlenecks", "");
SERVE_BENCHMARK(traffic, "/api/traffic", "limit=100");
SERVE_BENCHMARK(dispersion, "/api/dispersion/787", "");
SERVE_BENCHMARK(route, "/api/route", "stops=1,50,300&best_order=1");
SERVE_BENCHMARK(bubbles, "/api/bubbles", "");
SERVE_BENCHMARK(traffic_uniform, "/api/traffic", "weights=uniform");
SERVE_BENCHMARK(around, "/api/around/787", "depth=2");
SERVE_BENCHMARK(page_script, "/map.js", "");

// The sample served over HTTP on 127.0.0.1, for as long as the benchmarks run.
struct SampleServer {
  SampleServer()
      : served(HALCYRA_SAMPLE, Loaded(HALCYRA_SAMPLE)),
        server([this](const WebRequest& request) { return AnswerMapRequest(served, request); }) {
    std::string reason;
    port = server.Bind(0, reason);
    thread = std::thread([this] { server.Run(); });
  }
  ~SampleServer() {
    server.Stop();
    thread.join();
  }
  ServedUniverse served;
  LocalServer server;
  int port = 0;
  std::thread thread;
};

SampleServer& Sample() {
  static SampleServer sample;
  return sample;
}

// One client's kept-alive connection: a request written, its answer read
// whole (up to its Content-Length).
class KeptAliveClient {
 public:
  explicit KeptAliveClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    request_ = "GET /api/version HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
  }
  ~KeptAliveClient() { close(fd_); }
  KeptAliveClient(const KeptAliveClient&) = delete;
  KeptAliveClient& operator=(const KeptAliveClient&) = delete;

  // Returns whether a whole answer came.
  bool Ask() {
    if (send(fd_, request_.data(), request_.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request_.size())) {
      return false;
    }
    answer_.clear();
    std::size_t whole = std::string::npos;
    char buffer[4096];
    while (whole == std::string::npos || answer_.size() < whole) {
      const ssize_t got = recv(fd_, buffer, sizeof(buffer), 0);
      if (got <= 0) return false;
      answer_.append(buffer, static_cast<std::size_t>(got));
      const std::size_t headEnd = answer_.find("\r\n\r\n");
      const std::size_t length = answer_.find("Content-Length: ");
      if (whole == std::string::npos && headEnd != std::string::npos && length < headEnd) {
        whole = headEnd + 4 + std::stoul(answer_.substr(length + 16));
      }
    }
    return true;
  }

 private:
  int fd_;
  std::string request_;
  std::string answer_;
};

// A small answer after the first on a kept-alive connection: the time of
// one (a server that sends head and body apart, without TCP_NODELAY, waits
// some 40 ms for each), and with 50 clients at once their answers each
// second.
void BM_KeptAliveAnswer(benchmark::State& state) {
  KeptAliveClient client(Sample().port);
  client.Ask();
  for (auto _ : state) {
    if (!client.Ask()) state.SkipWithError("no answer");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeptAliveAnswer)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeptAliveAnswer)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(50);

}  // namespace
}  // namespace halcyra::bench
