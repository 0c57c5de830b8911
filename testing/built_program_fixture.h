// Test support: a built program (halcyra, or another the build made) run as a
// process of its own, with the
// typed input given whole, its console output on a pipe that the test reads
// or leaves unread, and the limits a test sets in the new process; copies of
// the programs and files where the spare user can reach them.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/new_file_fixture.h"
#include "files/scratch_folder_fixture.h"

namespace halcyra::testing {

inline constexpr const char* BuiltProgram = HALCYRA_PROGRAM;

struct ProgramOptions {
  const char* program = BuiltProgram;  // the path of the built program to run
  std::vector<std::string> arguments;
  std::string input;  // the whole standard input
  // Runs in the new process just before the program starts: limits and
  // signal dispositions. Only plain system calls belong here.
  std::function<void()> inChild;
  int outputPipeBytes = 0;  // when above 0, the capacity of the output pipe
};

struct ProgramRun {
  pid_t pid = -1;
  int output = -1;  // read end of the program's standard output
  int errors = -1;  // read end of its standard error
};

// Starts the built program (options.program) in the working folder. Every
// signal starts with its default action and unblocked, and no core file is
// written.
inline ProgramRun StartProgram(const ProgramOptions& options) {
  ProgramRun run;
  const int input = ::memfd_create("halcyra-input", MFD_CLOEXEC);
  if (input < 0) return run;
  std::size_t done = 0;
  while (done < options.input.size()) {
    const ssize_t count = ::write(input, options.input.data() + done, options.input.size() - done);
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  ::lseek(input, 0, SEEK_SET);
  int output[2];
  int errors[2];
  if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0) return run;
  if (options.outputPipeBytes > 0) ::fcntl(output[1], F_SETPIPE_SZ, options.outputPipeBytes);
  std::vector<std::string> words = {options.program};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(input, STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(errors[1], STDERR_FILENO);
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (options.inChild) options.inChild();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(input);
  ::close(output[1]);
  ::close(errors[1]);
  run.pid = pid;
  run.output = output[0];
  run.errors = errors[0];
  return run;
}

// Reads what is there to read on fd within the time given, at most limit
// bytes; returns it and sets ended when the writer closed the pipe.
inline std::string ReadAvailable(int fd, std::chrono::milliseconds wait, bool& ended,
                                 std::size_t limit = static_cast<std::size_t>(-1)) {
  std::string bytes;
  ended = false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (bytes.size() < limit) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd watched{fd, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) break;
    char buffer[4096];
    const std::size_t room = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t count = ::read(fd, buffer, room);
    if (count <= 0) {
      ended = true;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

// Reads fd to its end, for at most the time given.
inline std::string ReadToEnd(int fd, std::chrono::seconds limit = std::chrono::seconds(60)) {
  bool ended = false;
  return ReadAvailable(fd, limit, ended);
}

struct ProcessEnd {
  bool exited = false;  // ended by exit, with code
  int code = -1;
  int signal = 0;     // ended by this signal
  bool hung = false;  // had not ended within the time given, and was killed
};

// Waits for the program to end, for at most the time given.
inline ProcessEnd WaitForEnd(pid_t pid, std::chrono::milliseconds limit) {
  ProcessEnd end;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (ended < 0) return end;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      end.hung = true;
      return end;
    }
    ::usleep(2000);
  }
  if (WIFEXITED(status)) {
    end.exited = true;
    end.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  }
  return end;
}

struct FinishedRun {
  ProcessEnd end;
  std::string output;
  std::string errors;
};

// Runs the built program to its end, reading all it writes.
inline FinishedRun RunProgramToEnd(const ProgramOptions& options) {
  const ProgramRun run = StartProgram(options);
  FinishedRun finished;
  if (run.pid < 0) return finished;
  finished.output = ReadToEnd(run.output);
  finished.errors = ReadToEnd(run.errors);
  finished.end = WaitForEnd(run.pid, std::chrono::seconds(60));
  ::close(run.output);
  ::close(run.errors);
  return finished;
}

// Whether the spare user may reach path for the access asked (R_OK, W_OK,
// X_OK), as a process that becomes that user finds: not when a folder on
// its way is closed to others (a scratch folder below a container's /root).
inline bool SpareUserMayAccess(const std::filesystem::path& path, int how) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(BecomeSpareUser() && ::access(path.c_str(), how) == 0 ? 0 : 1);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Copies of files (the built programs, a database) in a folder of their own
// that anyone may enter and read, for the spare user, who cannot reach them
// where they are when the build lies in a folder closed to others.
class SpareUserCopies {
 public:
  // A sanitizer's suppressions file, named by LSAN_OPTIONS, is copied here
  // too and named there for as long as the copies last, so that a program
  // the spare user runs can read it.
  SpareUserCopies() {
    const char* options = std::getenv("LSAN_OPTIONS");
    if (options == nullptr) return;
    std::string text = options;
    constexpr std::string_view Key = "suppressions=";
    const std::size_t at = text.find(Key);
    if (at == std::string::npos) return;
    const std::size_t start = at + Key.size();
    const std::size_t end = std::min(text.find(':', start), text.size());
    const std::string copy = Copy(text.substr(start, end - start));
    if (copy.empty()) return;
    savedOptions_ = text;
    text.replace(start, end - start, copy);
    ::setenv("LSAN_OPTIONS", text.c_str(), 1);
  }

  ~SpareUserCopies() {
    if (savedOptions_) ::setenv("LSAN_OPTIONS", savedOptions_->c_str(), 1);
  }

  SpareUserCopies(const SpareUserCopies&) = delete;
  SpareUserCopies& operator=(const SpareUserCopies&) = delete;

  // Returns the path of a copy of the file at path that all may read (and
  // run, when its owner may); empty when it cannot be made.
  std::string Copy(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (folder_.Path().empty()) return {};
    fs::permissions(folder_.Path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    const fs::path copy = folder_.Path() / path.filename();
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error);
    if (error) return {};
    fs::perms added = fs::perms::group_read | fs::perms::others_read;
    if ((fs::status(copy, error).permissions() & fs::perms::owner_exec) != fs::perms::none) {
      added |= fs::perms::group_exec | fs::perms::others_exec;
    }
    fs::permissions(copy, added, fs::perm_options::add, error);
    return error ? std::string() : copy.string();
  }

  // Whether the spare user may run a program copied here.
  bool Reachable() const { return SpareUserMayAccess(folder_.Path(), R_OK | X_OK); }

 private:
  TemporaryFolder folder_;
  std::optional<std::string> savedOptions_;  // LSAN_OPTIONS as it was
};

}  // namespace halcyra::testing
