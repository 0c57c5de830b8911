// The answers of the analyses of the whole universe made ahead of the
// first request, in a thread of their own, for the newest version given.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "serve/universe_versions.h"

namespace halcyra {

// Safe to use from several threads at once.
class AnswersAhead {
 public:
  // Answers as the database file databaseName (the name the answers give).
  explicit AnswersAhead(std::string databaseName);
  // Stops after the answer being made.
  ~AnswersAhead();
  AnswersAhead(const AnswersAhead&) = delete;
  AnswersAhead& operator=(const AnswersAhead&) = delete;

  // Has the thread keep in snapshot the answers of RequestsToKeepAhead,
  // leaving those of the version it was making unmade; a version older than
  // one given before is passed over. Returns at once.
  void Give(std::shared_ptr<const MapSnapshot> snapshot);

  // Returns once the thread has made the answers of every version given.
  void WaitUntilDone();

 private:
  // The thread: makes the answers of each snapshot given until closing.
  void Work();

  const std::string databaseName_;
  std::mutex mutex_;  // guards the five below
  std::condition_variable wake_;
  std::condition_variable done_;
  std::shared_ptr<const MapSnapshot> next_;  // the version to answer next
  long long newest_ = 0;                     // the newest version given
  bool busy_ = false;
  bool closing_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace halcyra
