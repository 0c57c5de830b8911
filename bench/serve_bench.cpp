// halcyra-chart serve: the answers of the web map's server in-process, from
// the universe already loaded (the request's handling without the socket);
// the analyses of the whole universe answered from the answers kept for the
// version, and as the first request makes them.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace halcyra::bench
