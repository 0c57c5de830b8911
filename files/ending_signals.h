// The signals that would end the program, watched while a named partial
// file exists: a caught one removes every such file before it ends the
// program as it would have. Used only where the file system refuses unnamed
// files. Safe to use from several threads at once.
#pragma once

#include <signal.h>

#include <string>

namespace halcyra {

// Returns the set of every signal whose default action ends the program and
// that can be caught (all but SIGKILL and SIGSTOP): interrupt, quit and
// hang-up, termination, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, the
// real-time signals, the faults and the rest.
sigset_t EndingSignalSet();

// Holds every ending signal back from the calling thread for as long as it
// lives, so that a file takes its name, or the watch changes, with no signal
// in between on that thread. Other threads keep their own signal masks.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld();

 private:
  sigset_t earlier_;
};

// The most partial files watched at once.
inline constexpr int MostWatchedFiles = 16;

// From now on, an ending signal whose action is the default removes the file
// called name, then ends the program by that signal; a signal ignored or
// handled by the program is left as it is. Returns the watch, for
// StopWatchingForEndingSignals, or -1 when MostWatchedFiles are watched
// already (or the name is too long to keep), and the file is not watched.
// Call with the signals held.
int WatchForEndingSignals(const std::string& name);

// Ends the watch (from WatchForEndingSignals; -1 is none). Once no file is
// watched, each signal watched gets its earlier action back. Call with the
// signals held.
void StopWatchingForEndingSignals(int watch);

}  // namespace halcyra
