#include "files/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace halcyra {

namespace {

namespace fs = std::filesystem;

// The new file, for the signal handler: its name in storage that needs
// no allocation, and whether it is to be removed. Only one file is open
// at a time.
constexpr std::size_t LongestPartialName = 4096 + 32;
char partialName[LongestPartialName + 1];
volatile std::sig_atomic_t partialNameSet = 0;

// The signals that end the program while a file is being written, each
// with what it did before the file was opened: interrupt, quit and hang-up
// from the terminal, a termination request, output to a reader that left,
// and a file grown past the size allowed to the program.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ};
constexpr std::size_t EndingSignalCount = sizeof EndingSignals / sizeof EndingSignals[0];
struct sigaction earlierActions[EndingSignalCount];
bool handled[EndingSignalCount];

// Removes the partial file, then lets the signal end the program as it
// would have: only async-signal-safe calls.
extern "C" void RemovePartialFile(int signal) {
  if (partialNameSet) ::unlink(partialName);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);  // delivered, with its default action, once the handler returns
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : EndingSignals) sigaddset(&set, signal);
  return set;
}

// Holds the ending signals back for as long as it lives, so that the
// partial file's name and the handlers change together.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = EndingSignalSet();
    ::sigprocmask(SIG_BLOCK, &set, &earlier_);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &earlier_, nullptr); }

 private:
  sigset_t earlier_;
};

// Call with the signals held. A signal that was ignored stays ignored.
void WatchForEndingSignals(const std::string& name) {
  // Never cut: a cut name could be another file's. (The system takes no
  // path this long anyway.)
  if (name.size() <= LongestPartialName) {
    std::memcpy(partialName, name.data(), name.size());
    partialName[name.size()] = '\0';
    partialNameSet = 1;
  }
  for (std::size_t i = 0; i < EndingSignalCount; ++i) {
    ::sigaction(EndingSignals[i], nullptr, &earlierActions[i]);
    handled[i] = earlierActions[i].sa_handler != SIG_IGN;
    if (!handled[i]) continue;
    struct sigaction action {};
    action.sa_handler = RemovePartialFile;
    sigfillset(&action.sa_mask);
    ::sigaction(EndingSignals[i], &action, nullptr);
  }
}

// Call with the signals held.
void StopWatchingForEndingSignals() {
  partialNameSet = 0;
  for (std::size_t i = 0; i < EndingSignalCount; ++i) {
    if (handled[i]) ::sigaction(EndingSignals[i], &earlierActions[i], nullptr);
    handled[i] = false;
  }
}

// The file that name stands for once its symbolic links are followed, as far
// as they lead (a link to no file gives the name the file would have).
std::string FollowLinks(const std::string& name) {
  fs::path path = name;
  constexpr int MostLinks = 40;  // the system's own limit on a chain of links
  for (int i = 0; i < MostLinks; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path leadsTo = fs::read_symlink(path, error);
    if (error) break;
    path = leadsTo.is_relative() ? path.parent_path() / leadsTo : leadsTo;
  }
  return path.string();
}

// The pattern of the new file's name: the target's name with six characters
// added, in the target's folder, cut so that it is still a usable file name.
std::string TemporaryPattern(const std::string& target) {
  constexpr std::size_t LongestFileName = 255;
  constexpr std::string_view Suffix = ".XXXXXX";
  const fs::path path = target;
  std::string base = path.filename().string();
  if (base.size() > LongestFileName - Suffix.size()) base.resize(LongestFileName - Suffix.size());
  return (path.parent_path() / (base + std::string(Suffix))).string();
}

// Gives the complete new file its name: over the earlier file when there
// was one, and otherwise only if no file of that name has appeared. Returns
// 0, or the errno of the failure.
int PutInPlace(const std::string& temporaryName, const std::string& target, bool mayReplace) {
  const char* from = temporaryName.c_str();
  const char* to = target.c_str();
  if (mayReplace) return ::rename(from, to) == 0 ? 0 : errno;
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second link to the
  // new file fails just as surely when the name is taken.
  if (::link(from, to) != 0) return errno;
  ::unlink(from);
  return 0;
}

FileResult Failed(FileStep step, int error) {
  return FileResult{step, error};
}

}  // namespace

std::string FileFailureText(const FileResult& result, std::string_view kind,
                            std::string_view name) {
  const std::string file = std::string(kind) + " file " + std::string(name);
  const std::string reason =
      result.error != 0 ? std::string(": ") + std::strerror(result.error) : std::string();
  switch (result.failed) {
    case FileStep::None:
      return {};
    case FileStep::Create:
      return "cannot create the " + file + reason;
    case FileStep::Write:
      return "write error on the " + file + reason;
    case FileStep::Save:
      return "cannot save the " + file + reason;
    case FileStep::Appeared:
      return "the " + std::string(kind) + " was not saved: a file " + std::string(name) +
             " appeared while it was being written";
  }
  return {};
}

ReplacedFile::~ReplacedFile() {
  Abandon();
}

FileResult ReplacedFile::Open(const std::string& name, bool mayReplace) {
  Abandon();
  name_ = name;
  writeResult_ = {};
  struct stat status {};
  const bool exists = ::stat(name.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return writeResult_ = Failed(FileStep::Create, errno);
  if (exists && !S_ISREG(status.st_mode)) {
    // A device or the like (/dev/null, /dev/stdout): it cannot be replaced,
    // only written.
    descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) return writeResult_ = Failed(FileStep::Create, errno);
    return {};
  }
  target_ = FollowLinks(name);
  mayReplace_ = exists && mayReplace;
  // The new file gets the earlier one's permissions, or those a new file
  // gets.
  mode_t mode = status.st_mode & 07777;
  if (!exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string pattern = TemporaryPattern(target_);
  {
    const SignalsHeld held;
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return writeResult_ = Failed(FileStep::Create, errno);
    descriptor_ = descriptor;
    temporaryName_ = pattern;
    WatchForEndingSignals(pattern);
  }
  if (::fchmod(descriptor_, mode) != 0) {
    const int reason = errno;
    Abandon();
    return writeResult_ = Failed(FileStep::Create, reason);
  }
  return {};
}

FileResult ReplacedFile::Write(std::string_view text) {
  if (!writeResult_.ok()) return writeResult_;
  if (descriptor_ < 0) return Failed(FileStep::Write, 0);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t result = ::write(descriptor_, text.data() + written, text.size() - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      writeResult_ = Failed(FileStep::Write, errno);
      return writeResult_;
    }
    written += static_cast<std::size_t>(result);
  }
  return {};
}

FileResult ReplacedFile::Commit() {
  const int descriptor = descriptor_;
  if (descriptor < 0) return writeResult_;
  if (!writeResult_.ok()) {
    const FileResult failure = writeResult_;
    Abandon();
    return failure;
  }
  descriptor_ = -1;
  const bool direct = temporaryName_.empty();
  // fsync on a file system that has nothing to sync says EINVAL.
  const bool synced = direct || ::fsync(descriptor) == 0 || errno == EINVAL;
  int reason = synced ? 0 : errno;
  if (::close(descriptor) != 0 && reason == 0) reason = errno;
  if (!synced || reason != 0) {
    Abandon();
    return Failed(FileStep::Write, reason);
  }
  if (direct) return {};
  {
    const SignalsHeld held;
    reason = PutInPlace(temporaryName_, target_, mayReplace_);
    if (reason != 0) ::unlink(temporaryName_.c_str());
    StopWatchingForEndingSignals();
    temporaryName_.clear();
  }
  if (reason == EEXIST) return Failed(FileStep::Appeared, EEXIST);
  if (reason != 0) return Failed(FileStep::Save, reason);
  return {};
}

void ReplacedFile::Abandon() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (temporaryName_.empty()) return;
  const SignalsHeld held;
  ::unlink(temporaryName_.c_str());
  StopWatchingForEndingSignals();
  temporaryName_.clear();
}

}  // namespace halcyra
