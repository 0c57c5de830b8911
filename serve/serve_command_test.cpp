#include "serve/serve_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"
#include "serve/serve_test_tools.h"

namespace halcyra::testing {
namespace {

// halcyra-chart serve running as a process of its own, its standard output
// and error read through pipes.
class ServeProcess {
 public:
  explicit ServeProcess(const std::vector<std::string>& arguments) {
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      dup2(err[1], 2);
      close(out[0]);
      close(err[0]);
      std::vector<std::string> words = {HALCYRA_CHART_PROGRAM, "serve"};
      words.insert(words.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      // The pointers lead into words, which must not change from here until execv.
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
      // the buffers copied from the test program.
      _exit(127);
    }
    // The parent gives up its write ends; otherwise reading would never see the end of the pipes
    // after the child has ended.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~ServeProcess() {
    // A failed fork leaves -1, and kill with -1 would signal every process it may. A child already
    // waited for is skipped, since its number may belong to another process by then.
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
  }
  ServeProcess(const ServeProcess&) = delete;
  ServeProcess& operator=(const ServeProcess&) = delete;

  // Reads standard output up to its first line end (at most 10 s).
  std::string FirstLine() {
    std::string line;
    char c = 0;
    pollfd ready{out_, POLLIN, 0};
    // Reads byte by byte so that nothing after the line end is taken from the pipe. A closed pipe
    // ends the loop too and gives what was read so far.
    while (poll(&ready, 1, 10000) > 0 && read(out_, &c, 1) == 1) {
      if (c == '\n') return line;
      line += c;
    }
    return line;
  }

  // Waits for the process to end; returns its exit code, or -1 when a
  // signal ended it.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Returns the first line of standard error (a sanitizer build may add
  // its report of suppressions after it).
  std::string FirstError() {
    const std::string text = Errors();
    return text.substr(0, text.find('\n') + 1);
  }

  // Blocks until the write end is closed, and takes the text out of the pipe, so a second call
  // returns nothing.
  std::string Errors() {
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(err_, buffer, sizeof(buffer))) > 0) text.append(buffer, n);
    return text;
  }

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool ended_ = false;
};

// Returns 0 for a line that does not match as a whole, which the tests take as failure; one ending
// in ":40123/ (Ctrl-C to stop)" gives 40123.
int PortOf(const std::string& line) {
  std::smatch match;
  if (!std::regex_match(
          line, match,
          std::regex(R"(Serving (.*) at http://127\.0\.0\.1:(\d+)/ \(Ctrl-C to stop\))"))) {
    return 0;
  }
  return std::stoi(match[2]);
}

TEST(ServeCommand, ServesUntilSigintOrSigtermThenExitsZero) {
  for (const int signal : {SIGINT, SIGTERM}) {
    ServeProcess serve({SamplePath(), "--port", "0"});
    const std::string line = serve.FirstLine();
    EXPECT_EQ(line.substr(0, line.find(" at ")), "Serving " + SamplePath());
    const int port = PortOf(line);
    ASSERT_NE(port, 0) << line;
    // Asked under the name localhost, so the server has to accept that Host as well as the number.
    EXPECT_EQ(StatusOf(Get(port, "/api/version", "localhost:" + std::to_string(port))), 200);
    kill(serve.pid(), signal);
    EXPECT_EQ(serve.Wait(), 0) << strsignal(signal) << ": " << serve.Errors();
  }
}

TEST(ServeCommand, ASecondServerOnTheSamePortExitsTwoWithAClearError) {
  ServeProcess first({SamplePath(), "--port", "0"});
  const int port = PortOf(first.FirstLine());
  ASSERT_NE(port, 0);
  ServeProcess second({SamplePath(), "--port", std::to_string(port)});
  EXPECT_EQ(second.Wait(), 2);
  EXPECT_EQ(second.FirstError(),
            "halcyra-chart: cannot listen on 127.0.0.1:" + std::to_string(port) +
                " (is another server using it? choose another with --port)\n");
  kill(first.pid(), SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// Returns the resident memory of process pid in MB, or -1.
long ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6)) / 1024;
  }
  return -1;
}

// Many distinct questions (local views, kept analyses): what the server
// keeps of them stays within its budgets, so its memory levels off.
TEST(ServeCommand, MemoryLevelsOffOverManyDistinctQuestions) {
  if (AddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the program's own memory "
                    "cannot be told apart";
  }
  ServeProcess serve({SamplePath(), "--port", "0"});
  const int port = PortOf(serve.FirstLine());
  ASSERT_NE(port, 0);
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const int fd = ConnectTo("127.0.0.1", port);
  ASSERT_GE(fd, 0);
  const auto ask = [&](int from, int to) {
    for (int n = from; n < to; ++n) {
      // Every sector's line, under another limit each time.
      ASSERT_EQ(StatusOf(AskKeptAlive(fd, "/api/traffic?limit=" + std::to_string(1000 + n), host)),
                200);
      ASSERT_EQ(StatusOf(AskKeptAlive(
                    fd, "/api/around/" + std::to_string(n % 1000 + 1) + "?depth=2", host)),
                200);
    }
  };
  // Enough to fill what is kept: a traffic answer is some 70 KB.
  ask(0, 200);
  const long filled = ResidentMegabytes(serve.pid());
  ask(200, 600);
  const long after = ResidentMegabytes(serve.pid());
  close(fd);
  EXPECT_GT(filled, 0);
  EXPECT_LT(after - filled, 32) << filled << " MB, then " << after << " MB";
  kill(serve.pid(), SIGTERM);
  EXPECT_EQ(serve.Wait(), 0);
}

TEST(ServeCommand, RefusesWhatTheOtherCommandsRefuse) {
  ServeProcess missing({"/nonexistent/universe.txt", "--port", "0"});
  EXPECT_EQ(missing.Wait(), 2);
  EXPECT_EQ(missing.FirstError(), "halcyra-chart: /nonexistent/universe.txt: no such file\n");
  ServeProcess badPort({SamplePath(), "--port", "70000"});
  EXPECT_EQ(badPort.Wait(), 2);
  // Looks only for the option's name, since the parser's range check words this message.
  EXPECT_NE(badPort.Errors().find("--port"), std::string::npos);
}

}  // namespace
}  // namespace halcyra::testing
