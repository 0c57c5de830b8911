#include "files/ending_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include <cstring>

namespace halcyra {

namespace {

// The partial files, for the handler: each name in storage that needs no
// allocation, and whether it is to be removed. A slot is taken and given
// back under the lock; the handler reads a name only while its slot says it
// is complete.
constexpr std::size_t LongestPartialName = 4096 + 32;
struct PartialFile {
  char name[LongestPartialName + 1];
  std::atomic<bool> set{false};
};
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");
PartialFile partialFiles[MostWatchedFiles];

// The slots taken, each signal's action before the first watch, and whether
// the watch took it over: changed only under the lock.
std::mutex watchLock;
bool taken[MostWatchedFiles];
int watchedFiles = 0;
struct sigaction earlierActions[NSIG];
bool watched[NSIG];

// Whether the default action of signal ends the program.
bool EndsByDefault(int signal) {
  switch (signal) {
    case SIGKILL:  // cannot be caught
    case SIGSTOP:
    case SIGTSTP:  // stop the program
    case SIGTTIN:
    case SIGTTOU:
    case SIGCONT:  // ignored unless caught
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
      return false;
    default:
      return true;
  }
}

// Removes the partial file, then lets the signal end the program as it
// would have: only async-signal-safe calls.
extern "C" void RemovePartialFile(int signal) {
  for (PartialFile& file : partialFiles) {
    if (file.set.load(std::memory_order_acquire)) ::unlink(file.name);
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);  // delivered, with its default action, once the handler returns
}

}  // namespace

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!EndsByDefault(signal)) continue;
    // The C library keeps a few numbers below SIGRTMIN for itself.
    if (signal > SIGSYS && signal < SIGRTMIN) continue;
    sigaddset(&set, signal);
  }
  return set;
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = EndingSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &earlier_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &earlier_, nullptr);
}

int WatchForEndingSignals(const std::string& name) {
  // Never cut: a cut name could be another file's. (The system takes no
  // path this long anyway.)
  if (name.size() > LongestPartialName) return -1;
  const std::lock_guard lock(watchLock);
  int watch = 0;
  while (watch < MostWatchedFiles && taken[watch]) ++watch;
  if (watch == MostWatchedFiles) return -1;
  taken[watch] = true;
  PartialFile& file = partialFiles[watch];
  std::memcpy(file.name, name.data(), name.size());
  file.name[name.size()] = '\0';
  file.set.store(true, std::memory_order_release);
  if (watchedFiles++ > 0) return watch;  // the signals are watched already
  const sigset_t set = EndingSignalSet();
  for (int signal = 1; signal < NSIG; ++signal) {
    watched[signal] = false;
    if (sigismember(&set, signal) != 1) continue;
    if (::sigaction(signal, nullptr, &earlierActions[signal]) != 0) continue;
    // A signal ignored, or one the program (or a sanitizer) handles, is left
    // to that.
    const bool plain = (earlierActions[signal].sa_flags & SA_SIGINFO) == 0 &&
                       earlierActions[signal].sa_handler == SIG_DFL;
    if (!plain) continue;
    struct sigaction action {};
    action.sa_handler = RemovePartialFile;
    sigfillset(&action.sa_mask);
    watched[signal] = ::sigaction(signal, &action, nullptr) == 0;
  }
  return watch;
}

void StopWatchingForEndingSignals(int watch) {
  if (watch < 0 || watch >= MostWatchedFiles) return;
  const std::lock_guard lock(watchLock);
  if (!taken[watch]) return;
  partialFiles[watch].set.store(false, std::memory_order_release);
  taken[watch] = false;
  if (--watchedFiles > 0) return;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (watched[signal]) ::sigaction(signal, &earlierActions[signal], nullptr);
    watched[signal] = false;
  }
}

}  // namespace halcyra
