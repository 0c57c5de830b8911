#include "files/ending_signals.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace halcyra {

namespace {

// The partial file, for the handler: its name in storage that needs no
// allocation, and whether it is to be removed. Only one file is watched at a
// time.
constexpr std::size_t LongestPartialName = 4096 + 32;
char partialName[LongestPartialName + 1];
volatile std::sig_atomic_t partialNameSet = 0;

// Each signal's action before the watch, and whether the watch took it over.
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
  if (partialNameSet) ::unlink(partialName);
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
  ::sigprocmask(SIG_BLOCK, &set, &earlier_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  ::sigprocmask(SIG_SETMASK, &earlier_, nullptr);
}

void WatchForEndingSignals(const std::string& name) {
  // Never cut: a cut name could be another file's. (The system takes no
  // path this long anyway.)
  if (name.size() <= LongestPartialName) {
    std::memcpy(partialName, name.data(), name.size());
    partialName[name.size()] = '\0';
    partialNameSet = 1;
  }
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
}

void StopWatchingForEndingSignals() {
  partialNameSet = 0;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (watched[signal]) ::sigaction(signal, &earlierActions[signal], nullptr);
    watched[signal] = false;
  }
}

}  // namespace halcyra
