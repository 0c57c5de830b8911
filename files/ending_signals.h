// The signals that would end the program, watched while a named partial
// file exists: a caught one removes that file before it ends the program as
// it would have. Used only where the file system refuses unnamed files.
#pragma once

#include <signal.h>

#include <string>

namespace halcyra {

// Returns the set of every signal whose default action ends the program and
// that can be caught (all but SIGKILL and SIGSTOP): interrupt, quit and
// hang-up, termination, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, the
// real-time signals, the faults and the rest.
sigset_t EndingSignalSet();

// Holds every ending signal back for as long as it lives, so that a file
// takes its name, or the watch changes, with no signal in between.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld();

 private:
  sigset_t earlier_;
};

// From now on, an ending signal whose action is the default removes the file
// called name, then ends the program by that signal; a signal ignored or
// handled by the program is left as it is. Call with the signals held.
void WatchForEndingSignals(const std::string& name);

// Gives each signal watched its earlier action back. Call with the signals
// held.
void StopWatchingForEndingSignals();

}  // namespace halcyra
