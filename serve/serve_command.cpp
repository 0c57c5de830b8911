/*
 * Runs the web map's server as a command that lasts until it is told to stop. It copies the loaded
 * universe into a served one, binds the port, blocks the stop signals, then runs the server on a
 * second thread while the calling thread waits for a signal or for the server to end. Stopping
 * goes in reverse: the server is stopped, its thread joined, the signal mask put back, and the
 * exit code chosen from what went wrong.
 */
#include "serve/serve_command.h"

#include <csignal>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "chart/chart_diagnostic.h"
#include "serve/layout_cache.h"
#include "serve/local_server.h"
#include "serve/map_site.h"
#include "serve/served_universe.h"

namespace halcyra {

namespace {

struct ServeOptions {
  int port = DefaultServePort;
};

// Waits for SIGINT or SIGTERM (blocked by the caller) or for the server to
// end by itself.
void WaitForStopSignal(const sigset_t& stopSignals, const std::atomic<bool>& ended) {
  const timespec poll{0, 200 * 1000 * 1000};
  // Waits in steps of 200 ms because a server that ends by itself sends no signal: a timeout
  // returns -1, and the loop then looks at the flag again.
  while (!ended) {
    if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) return;
  }
}

int Serve(const ChartRun& run, const ServeOptions& options, const ChartQuestion& question) {
  // The served universe takes ownership of what it is given, while the question only lends its
  // own, hence the copy.
  auto copy = std::make_unique<Universe>(question.universe);
  LayoutSettings layout;
  layout.cacheFolder = LayoutCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
  layout.notices = &question.err;
  ServedUniverse served(run.databaseName, std::move(copy), std::move(layout));
  LocalServer server(
      [&served](const WebRequest& request) { return AnswerMapRequest(served, request); });
  std::string reason;
  const int port = server.Bind(options.port, reason);
  // Zero can only mean failure, as asking for port 0 returns the free port found. Returning here
  // is simple because no signal is blocked and no thread of this function runs yet.
  if (port == 0) {
    ChartDiagnostic(question.err) << reason << '\n';
    return ChartExitError;
  }

  // The signals are taken by this thread alone: blocked here before the
  // server's threads start, so that they inherit the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);

  // endl flushes, so a program reading through a pipe gets the address at once and not when
  // serving ends.
  question.out << "Serving " << run.databaseName << " at http://127.0.0.1:" << port
               << "/ (Ctrl-C to stop)" << std::endl;
  std::atomic<bool> ended = false;
  // Needs no atomic: it is written by the serving thread and read only after the join.
  bool served_ok = true;
  std::thread serving([&] {
    served_ok = server.Run();
    ended = true;
  });
  WaitForStopSignal(stopSignals, ended);
  server.Stop();
  serving.join();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (!served_ok) {
    ChartDiagnostic(question.err) << "serving on 127.0.0.1:" << port << " failed\n";
    return ChartExitError;
  }
  // Seen only once serving is over: a failed write of the address line does not stop the server,
  // but it changes the exit code.
  if (!question.out) {
    ChartDiagnostic(question.err) << "write error on standard output\n";
    return ChartExitError;
  }
  return ChartExitAnswered;
}

void DefineServe(CLI::App* command, ChartRun& run) {
  // Shared with the answer's lambda, which runs after this function has returned and the command
  // line has filled in the port.
  auto options = std::make_shared<ServeOptions>();
  command
      ->add_option("--port", options->port,
                   "the port to listen on, 0 for any free one (default " +
                       std::to_string(DefaultServePort) + ")")
      ->check(CLI::Range(0, 65535));
  SetChartAnswer(*command, run, [&run, options](const ChartQuestion& question) {
    return Serve(run, *options, question);
  });
}

}  // namespace

const ChartCommand ServeCommand{
    "serve",
    "The universe as a map in the web browser, served on 127.0.0.1 until Ctrl-C.",
    "serve DATABASE [--port N]",
    DefineServe,
};

}  // namespace halcyra
