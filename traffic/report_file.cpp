#include "traffic/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "console/questions.h"

namespace halcyra {

namespace {

namespace fs = std::filesystem;

enum class NameTest {
  Missing,   // no file of that name, in a directory that exists: usable
  Exists,    // an existing file: usable when the user agrees to replace it
  Unusable,  // anything else: asked for again without a word
};

// Tells apart by opening the name for reading, as the platform reports it:
// a directory (which may open for reading) and a name whose directory part is
// missing or is not a directory are unusable; ENOENT counts as a missing file
// only when the name's directory exists, since a missing directory part gives
// ENOENT as well. Every other failure (refused access, a name too long, ...)
// is unusable too. So is a pipe, whose open would wait for a writer for ever,
// and a name holding a NUL.
NameTest TestReportName(const std::string& name) {
  // No file has a NUL in its name: the system would see only the part
  // before it, and test and create another file than the one named.
  if (name.find('\0') != std::string::npos) return NameTest::Unusable;
  std::error_code ignored;
  const fs::file_status status = fs::status(name, ignored);
  if (fs::is_directory(status) || fs::is_fifo(status)) return NameTest::Unusable;
  errno = 0;
  if (std::FILE* file = std::fopen(name.c_str(), "rb")) {
    std::fclose(file);
    return NameTest::Exists;
  }
  if (errno != ENOENT) return NameTest::Unusable;
  const fs::path directory = fs::path(name).parent_path();
  if (directory.empty()) return NameTest::Missing;  // the working directory
  return fs::is_directory(directory, ignored) ? NameTest::Missing : NameTest::Unusable;
}

// The partial report, for the signal handler: its name in storage that needs
// no allocation, and whether it is to be removed. Only one report is open
// at a time.
constexpr std::size_t LongestPartialName = 4096 + 32;
char partialName[LongestPartialName + 1];
volatile std::sig_atomic_t partialNameSet = 0;

// The signals that end the program while a report is being written, each
// with what it did before the report was opened: interrupt, quit and hang-up
// from the terminal, a termination request, output to a reader that left,
// and a file grown past the size allowed to the program.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ};
constexpr std::size_t EndingSignalCount = sizeof EndingSignals / sizeof EndingSignals[0];
struct sigaction earlierActions[EndingSignalCount];
bool handled[EndingSignalCount];

// Removes the partial report, then lets the signal end the program as it
// would have: only async-signal-safe calls.
extern "C" void RemovePartialReport(int signal) {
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
// partial report's name and the handlers change together.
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
    action.sa_handler = RemovePartialReport;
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

[[noreturn]] void FailToCreate(const ReportFileBuffer& file, int reason) {
  std::string message = "cannot create the " + file.kind + " file " + file.name;
  if (reason != 0) message += std::string(": ") + std::strerror(reason);
  Fatal(message);
}

// Closes the report's file if it is open and removes the new file if it is
// there, leaving the file it was to replace as it was.
void Discard(ReportFile& report) {
  if (report.buffer.descriptor >= 0) {
    ::close(report.buffer.descriptor);
    report.buffer.descriptor = -1;
  }
  if (report.temporaryName.empty()) return;
  const SignalsHeld held;
  ::unlink(report.temporaryName.c_str());
  StopWatchingForEndingSignals();
  report.temporaryName.clear();
}

// Gives the complete new file the report's name: over the earlier file when
// there was one, and otherwise only if no file of that name has appeared.
// Returns 0, or the errno of the failure.
int PutInPlace(const ReportFile& report) {
  const char* from = report.temporaryName.c_str();
  const char* to = report.target.c_str();
  if (report.mayReplace) return ::rename(from, to) == 0 ? 0 : errno;
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second link to the
  // new file fails just as surely when the name is taken.
  if (::link(from, to) != 0) return errno;
  ::unlink(from);
  return 0;
}

}  // namespace

std::string AskReportFileName(Console& console, std::string_view prompt,
                              std::string_view defaultName, bool* replaces) {
  std::string name;
  for (;;) {
    Write(console, prompt);
    Write(console, "[");
    Write(console, defaultName);
    Write(console, "]  ");
    // One character more than a kept text, to tell a name that is too long.
    ReadAnswerLine(console, name, MaxTextLength + 1);
    // With the input at its end no name can ever come: end as for "abort".
    if (console.inputEnded) EndProgram();
    // Cut short it could name another file: asked for again.
    if (name.size() > MaxTextLength) continue;
    if (name.empty()) name = defaultName;
    if (name == "abort") EndProgram();
    switch (TestReportName(name)) {
      case NameTest::Missing:
        if (replaces) *replaces = false;
        return name;
      case NameTest::Exists:
        Write(console, "File already exists! ");
        if (AskYesNo(console, "Overwrite? ")) {
          if (replaces) *replaces = true;
          return name;
        }
        break;
      case NameTest::Unusable:
        break;
    }
  }
}

ReportFileBuffer::int_type ReportFileBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char character = traits_type::to_char_type(c);
  return xsputn(&character, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ReportFileBuffer::xsputn(const char* text, std::streamsize count) {
  if (failure != 0 || descriptor < 0) return 0;
  std::streamsize written = 0;
  while (written < count) {
    const ssize_t result =
        ::write(descriptor, text + written, static_cast<std::size_t>(count - written));
    if (result < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    written += result;
  }
  return written;
}

ReportFile::~ReportFile() {
  Discard(*this);
}

void OpenReportFile(ReportFile& report, const std::string& name, bool replaces) {
  report.buffer.name = name;
  report.buffer.failure = 0;
  struct stat status {};
  const bool exists = ::stat(name.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) FailToCreate(report.buffer, errno);
  if (exists && !S_ISREG(status.st_mode)) {
    // A device or the like (/dev/null, /dev/stdout): it cannot be replaced,
    // only written.
    report.buffer.descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (report.buffer.descriptor < 0) FailToCreate(report.buffer, errno);
    return;
  }
  report.target = FollowLinks(name);
  report.mayReplace = exists && replaces;
  // The new report gets the earlier one's permissions, or those a new file
  // gets.
  mode_t mode = status.st_mode & 07777;
  if (!exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string pattern = TemporaryPattern(report.target);
  {
    const SignalsHeld held;
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) FailToCreate(report.buffer, errno);
    report.buffer.descriptor = descriptor;
    report.temporaryName = pattern;
    WatchForEndingSignals(pattern);
  }
  if (::fchmod(report.buffer.descriptor, mode) != 0) {
    const int reason = errno;
    Discard(report);
    FailToCreate(report.buffer, reason);
  }
}

void WriteReport(std::ostream& report, std::string_view text) {
  report.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (report) return;
  std::string message = "write error on the report file";
  if (const auto* file = dynamic_cast<const ReportFileBuffer*>(report.rdbuf())) {
    message = "write error on the " + file->kind + " file " + file->name;
    if (file->failure != 0) message += std::string(": ") + std::strerror(file->failure);
  }
  Fatal(message);
}

void WriteReportLineEnd(std::ostream& report) {
  WriteReport(report, "\r\n");
}

void WriteReportLine(std::ostream& report, std::string_view text) {
  WriteReport(report, text);
  WriteReportLineEnd(report);
}

void CloseReportFile(ReportFile& report) {
  const std::string& name = report.buffer.name;
  const std::string& kind = report.buffer.kind;
  const int descriptor = report.buffer.descriptor;
  report.buffer.descriptor = -1;
  if (descriptor < 0) return;
  const bool direct = report.temporaryName.empty();
  // fsync on a file system that has nothing to sync says EINVAL.
  const bool synced = direct || ::fsync(descriptor) == 0 || errno == EINVAL;
  int reason = synced ? 0 : errno;
  if (::close(descriptor) != 0 && reason == 0) reason = errno;
  if (!synced || reason != 0) {
    Discard(report);
    Fatal("write error on the " + kind + " file " + name + ": " + std::strerror(reason));
  }
  if (direct) return;
  {
    const SignalsHeld held;
    reason = PutInPlace(report);
    if (reason != 0) ::unlink(report.temporaryName.c_str());
    StopWatchingForEndingSignals();
    report.temporaryName.clear();
  }
  if (reason == EEXIST) {
    Fatal("the " + kind + " was not saved: a file " + name +
          " appeared while it was being written");
  }
  if (reason != 0)
    Fatal("cannot save the " + kind + " file " + name + ": " + std::strerror(reason));
}

}  // namespace halcyra
