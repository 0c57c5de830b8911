#include "files/replaced_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/ending_signals.h"
#include "files/followed_name.h"

namespace halcyra {

namespace {

namespace fs = std::filesystem;

// The process's file mode creation mask, read once before the program
// starts: reading it means setting it, which no thread may do while others
// create files.
mode_t ReadUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}
const mode_t StartUmask = ReadUmask();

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
  return FileResult{step, error, {}};
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The standard stream (output or error) that is the file of status; -1 when
// neither is.
int StreamOf(const struct stat& status) {
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat open {};
    if (::fstat(stream, &open) == 0 && SameFile(open, status)) return stream;
  }
  return -1;
}

NameKind KindOf(const struct stat& status) {
  if (StreamOf(status) >= 0) return NameKind::Stream;
  if (S_ISREG(status.st_mode)) return NameKind::Regular;
  if (S_ISFIFO(status.st_mode)) return NameKind::NamedPipe;
  if (S_ISSOCK(status.st_mode)) return NameKind::Socket;
  if (S_ISDIR(status.st_mode)) return NameKind::Directory;
  return NameKind::Device;
}

// The name through which an unnamed file open as descriptor can be given a
// name; empty when the process file system is not there to give it.
std::string ProcessFileName(int descriptor) {
  std::string name = "/proc/self/fd/" + std::to_string(descriptor);
  if (::faccessat(AT_FDCWD, name.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return name;
}

// A name in the folder for the complete new file on its way to base: base
// (cut to leave room) with a dot and six random letters or digits added.
std::string TemporaryName(const std::string& base) {
  constexpr std::size_t LongestFileName = 255;
  constexpr std::size_t Added = 7;
  constexpr std::string_view Letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = base.substr(0, LongestFileName - Added) + ".";
  unsigned char random[Added - 1] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // No random bytes: the time and the process still differ between tries.
    const auto seed = static_cast<unsigned long long>(::getpid()) * 1000003u +
                      static_cast<unsigned long long>(std::clock());
    for (std::size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
  }
  for (const unsigned char byte : random) name += Letters[byte % Letters.size()];
  return name;
}

// Gives the complete unnamed file open as descriptor the name base in
// folder: over the earlier file when mayReplace, through a temporary name
// and a rename, and otherwise only if no file of that name stands there.
// Returns 0, or the errno of the failure.
int NameUnnamedFile(int descriptor, int folder, const std::string& base, bool mayReplace) {
  const std::string source = ProcessFileName(descriptor);
  if (source.empty()) return ENOENT;
  const EndingSignalsHeld held;
  if (!mayReplace) {
    return ::linkat(AT_FDCWD, source.c_str(), folder, base.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
  }
  constexpr int Tries = 100;
  for (int i = 0; i < Tries; ++i) {
    const std::string temporary = TemporaryName(base);
    if (::linkat(AT_FDCWD, source.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (::renameat(folder, temporary.c_str(), folder, base.c_str()) == 0) return 0;
    const int reason = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    return reason;
  }
  return EEXIST;
}

// Gives the new file the owner, group and rwx bits of the file it replaces
// (status), or where it replaces none, those a new file gets. An owner or a
// group the program may not give is silently its own. Returns 0, or the
// errno of the failure.
int TakeOwnerAndMode(int descriptor, const struct stat* replaced) {
  mode_t mode = 0;
  if (replaced != nullptr) {
    if (::fchown(descriptor, replaced->st_uid, replaced->st_gid) != 0) {
      (void)::fchown(descriptor, static_cast<uid_t>(-1), replaced->st_gid);
    }
    mode = replaced->st_mode & 0777;  // never the set-id or sticky bits
  } else {
    mode = 0666 & ~StartUmask;
  }
  return ::fchmod(descriptor, mode) == 0 ? 0 : errno;
}

}  // namespace

NameKind KindOfName(const std::string& name, int* error) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) {
    if (error != nullptr) *error = errno;
    return NameKind::None;
  }
  if (error != nullptr) *error = 0;
  return KindOf(status);
}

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
    case FileStep::Beside:
      return "cannot write beside " + std::string(name) + ": " + result.folder + reason;
    case FileStep::ReadOnly:
      return std::string(name) + " is read-only";
    case FileStep::NamedPipe:
      return std::string(name) + " is a named pipe that nothing reads";
    case FileStep::Socket:
      return std::string(name) + " is a socket";
    case FileStep::SharedLink:
      return std::string(name) + " leads through another user's symbolic link in a shared folder";
  }
  return {};
}

ReplacedFile::~ReplacedFile() {
  Abandon();
}

FileResult ReplacedFile::Open(const std::string& name, bool mayReplace, ReadOnlyFiles readOnly,
                              TerminalFilter onTerminal) {
  Abandon();
  name_ = name;
  writeResult_ = {};
  direct_ = false;
  held_ = false;
  heldText_.clear();
  shown_ = nullptr;
  // Checked before anything follows the name: not even a device is opened
  // through such a link.
  if (LeadsThroughSharedFolderLink(name)) return writeResult_ = Failed(FileStep::SharedLink, 0);
  struct stat status {};
  const bool exists = ::stat(name.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return writeResult_ = Failed(FileStep::Create, errno);
  // What goes to a terminal or a standard stream waits for Commit, shown
  // through onTerminal on a terminal.
  const auto holdForStreamOrTerminal = [&](bool stream) {
    const bool terminal = ::isatty(descriptor_) == 1;
    held_ = stream || terminal;
    if (terminal) shown_ = onTerminal;
  };
  if (exists) {
    switch (KindOf(status)) {
      case NameKind::Stream:
        // Written where the stream stands, never reopened: a log that the
        // output is appended to keeps what it holds.
        descriptor_ = ::fcntl(StreamOf(status), F_DUPFD_CLOEXEC, 3);
        if (descriptor_ < 0) return writeResult_ = Failed(FileStep::Create, errno);
        direct_ = true;
        holdForStreamOrTerminal(true);
        return {};
      case NameKind::NamedPipe:
        // Written only while something reads it: opening a pipe that
        // nothing reads would wait for ever.
        descriptor_ = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor_ < 0) {
          return writeResult_ = Failed(errno == ENXIO ? FileStep::NamedPipe : FileStep::Create,
                                       errno == ENXIO ? 0 : errno);
        }
        ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
        direct_ = true;
        return {};
      case NameKind::Socket:
        return writeResult_ = Failed(FileStep::Socket, 0);
      case NameKind::Regular:
        break;
      default:
        // A device or the like (/dev/null): it cannot be replaced, only
        // written.
        descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (descriptor_ < 0) return writeResult_ = Failed(FileStep::Create, errno);
        direct_ = true;
        holdForStreamOrTerminal(false);
        return {};
    }
  }
  target_ = FollowLinks(name);
  mayReplace_ = exists && mayReplace;
  if (mayReplace_ && readOnly == ReadOnlyFiles::Kept && ReadOnlyByMode(status)) {
    return writeResult_ = Failed(FileStep::ReadOnly, 0);
  }
  const fs::path targetPath = target_;
  const std::string base = targetPath.filename().string();
  std::string folder = targetPath.parent_path().string();
  if (folder.empty()) folder.push_back('.');  // the current folder
  // Failing to make the new file beside a file that is there names the folder.
  const auto cannotMake = [&](int reason) {
    Abandon();
    FileResult failure = Failed(exists ? FileStep::Beside : FileStep::Create, reason);
    if (exists) failure.folder = folder;
    return writeResult_ = failure;
  };
  if (base.empty()) return cannotMake(EISDIR);
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return cannotMake(errno);
  descriptor_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor_ < 0 && errno != EOPNOTSUPP && errno != EISDIR) return cannotMake(errno);
  if (descriptor_ >= 0 && ProcessFileName(descriptor_).empty()) {
    ::close(descriptor_);  // it could never be given a name
    descriptor_ = -1;
  }
  unnamed_ = descriptor_ >= 0;
  if (!unnamed_) {
    // A file system without unnamed files: a named one, removed on failure
    // and by any signal that would end the program.
    std::string pattern = TemporaryPattern(target_);
    const EndingSignalsHeld held;
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return cannotMake(errno);
    descriptor_ = descriptor;
    temporaryName_ = pattern;
    watch_ = WatchForEndingSignals(pattern);
  }
  const int reason = TakeOwnerAndMode(descriptor_, exists ? &status : nullptr);
  if (reason != 0) return cannotMake(reason);
  baseName_ = base;
  return {};
}

FileResult ReplacedFile::Write(std::string_view text) {
  if (!writeResult_.ok()) return writeResult_;
  if (descriptor_ < 0) return Failed(FileStep::Write, 0);
  if (held_) {
    heldText_.append(text);
    return {};
  }
  return WriteNow(text);
}

FileResult ReplacedFile::WriteNow(std::string_view text) {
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
  if (held_ && writeResult_.ok()) {
    const std::string text = shown_ != nullptr ? shown_(heldText_) : std::move(heldText_);
    heldText_.clear();
    WriteNow(text);
  }
  if (!writeResult_.ok()) {
    FileResult failure = writeResult_;
    Abandon();
    return failure;
  }
  // fsync on a file system that has nothing to sync says EINVAL.
  const bool synced = direct_ || ::fsync(descriptor) == 0 || errno == EINVAL;
  int reason = synced ? 0 : errno;
  if (unnamed_) {
    if (reason != 0) {
      Abandon();
      return Failed(FileStep::Write, reason);
    }
    reason = NameUnnamedFile(descriptor, folder_, baseName_, mayReplace_);
    Abandon();  // closes the file, named or not, and the folder
    if (reason == EEXIST && !mayReplace_) return Failed(FileStep::Appeared, EEXIST);
    if (reason != 0) return Failed(FileStep::Save, reason);
    return {};
  }
  descriptor_ = -1;
  if (::close(descriptor) != 0 && reason == 0) reason = errno;
  if (reason != 0) {
    Abandon();
    return Failed(FileStep::Write, reason);
  }
  if (direct_) return {};
  {
    const EndingSignalsHeld held;
    reason = PutInPlace(temporaryName_, target_, mayReplace_);
    if (reason != 0) ::unlink(temporaryName_.c_str());
    StopWatchingForEndingSignals(watch_);
    watch_ = -1;
    temporaryName_.clear();
  }
  Abandon();
  if (reason == EEXIST) return Failed(FileStep::Appeared, EEXIST);
  if (reason != 0) return Failed(FileStep::Save, reason);
  return {};
}

void ReplacedFile::Abandon() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (folder_ >= 0) {
    ::close(folder_);
    folder_ = -1;
  }
  unnamed_ = false;
  heldText_.clear();
  if (temporaryName_.empty()) return;
  const EndingSignalsHeld held;
  ::unlink(temporaryName_.c_str());
  StopWatchingForEndingSignals(watch_);
  watch_ = -1;
  temporaryName_.clear();
}

}  // namespace halcyra
