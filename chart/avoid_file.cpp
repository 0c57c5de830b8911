/*
 * Turns an avoid file into sector numbers in two separate steps. ReadAvoidFile opens the name,
 * checks on the open descriptor what kind of file it is, and lets ReadAll collect the bytes under
 * the size cap. ParseAvoidFile then works on text alone, so it can be used without a file. Both
 * report failure by returning false with a reason, and the text or sectors gathered up to then may
 * remain in the output argument.
 */
#include "chart/avoid_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "chart/chart_command.h"

namespace halcyra {

namespace {

// Closes a descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  // Not copyable, since two owners would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Takes the error as a value, so errno is read before building the message can change it.
std::string Fault(const std::string& name, int error) {
  return "cannot read " + name + ": " + std::strerror(error);
}

std::string TooLarge(const std::string& name) {
  return name + " is larger than " + std::to_string(MostAvoidFileBytes) + " bytes";
}

// Reads what fd gives until its end; pipe: wait for each piece with poll, at
// most AvoidPipeWaitMilliseconds. Returns the reason it stopped short, or
// an empty text.
std::string ReadAll(const std::string& name, int fd, bool pipe, std::string& text) {
  char piece[65536];
  for (;;) {
    if (pipe) {
      pollfd wait{fd, POLLIN, 0};
      // Polling comes first because a non-blocking read from a pipe without a writer returns 0 at
      // once, which would pass for an empty file. The wait starts afresh for each piece.
      const int ready = poll(&wait, 1, AvoidPipeWaitMilliseconds);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return Fault(name, errno);
      if (ready == 0) {
        return "cannot read " + name + ": nothing came through the pipe for " +
               std::to_string(AvoidPipeWaitMilliseconds / 1000) + " seconds";
      }
    }
    const ssize_t got = read(fd, piece, sizeof piece);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return Fault(name, errno);
    if (got == 0) return {};
    // Checked before appending, so text never exceeds the cap. This also covers pipes and files
    // that grow after the size check.
    if (text.size() + static_cast<std::size_t>(got) > MostAvoidFileBytes) return TooLarge(name);
    text.append(piece, static_cast<std::size_t>(got));
  }
}

// Line ends and '#' are left out because ParseAvoidFile handles them itself.
bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

bool ReadAvoidFile(const std::string& name, std::string& text, std::string& reason) {
  text.clear();
  if (name.empty()) {
    reason = "give a file name after @";
    return false;
  }
  // Non-blocking, so that opening a pipe nothing writes to never waits.
  const Descriptor file(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    reason = Fault(name, errno);
    return false;
  }
  // Asks about the open descriptor and not the name, so the answer holds for the very file that is
  // read.
  struct stat status {};
  if (fstat(file.get(), &status) != 0) {
    reason = Fault(name, errno);
    return false;
  }
  const bool pipe = S_ISFIFO(status.st_mode);
  if (!pipe && !S_ISREG(status.st_mode)) {
    reason = "cannot read " + name + ": not a regular file or a pipe";
    return false;
  }
  if (!pipe && static_cast<unsigned long long>(status.st_size) > MostAvoidFileBytes) {
    reason = TooLarge(name);
    return false;
  }
  reason = ReadAll(name, file.get(), pipe, text);
  return reason.empty();
}

bool ParseAvoidFile(std::string_view name, std::string_view text, int limit,
                    std::vector<SectorNumber>& sectors, std::string& reason) {
  int line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\n') {
      ++line;
      ++at;
    } else if (c == '#') {
      while (at < text.size() && text[at] != '\n') ++at;
    } else if (IsSeparator(c)) {
      ++at;
    } else {
      std::size_t end = at;
      while (end < text.size() && text[end] != '\n' && text[end] != '#' && !IsSeparator(text[end]))
        ++end;
      const std::string_view item = text.substr(at, end - at);
      SectorNumber sector = 0;
      if (!ParseSectorNumber(item, limit, sector)) {
        // A long run of bytes is shown cut short, and a NUL byte as \0: the
        // one-line reason would end at it.
        std::string shown;
        for (const char byte : item.substr(0, 24)) {
          if (byte == '\0') {
            shown += "\\0";
          } else {
            shown += byte;
          }
        }
        if (item.size() > 24) shown += "...";
        reason =
            std::string(name) + ":" + std::to_string(line) + ": " + SectorNumberFault(shown, limit);
        return false;
      }
      sectors.push_back(sector);
      // Goes on at the character that ended the item, so a line end there is still counted.
      at = end;
    }
  }
  return true;
}

}  // namespace halcyra
