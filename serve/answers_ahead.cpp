/*
 * Fills a snapshot's kept answers from one background thread, so that later requests find them
 * there. Give leaves the snapshot in a single slot under the mutex, and Work takes it out and
 * answers the requests one by one. WaitUntilDone sleeps until the slot is empty and the thread
 * idle.
 */
#include "serve/answers_ahead.h"

#include <utility>

#include "serve/command_endpoints.h"

namespace halcyra {

AnswersAhead::AnswersAhead(std::string databaseName)
    : databaseName_(std::move(databaseName)), thread_([this] { Work(); }) {}

AnswersAhead::~AnswersAhead() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AnswersAhead::Give(std::shared_ptr<const MapSnapshot> snapshot) {
  {
    const std::lock_guard lock(mutex_);
    if (snapshot->version < newest_) return;
    newest_ = snapshot->version;
    next_ = std::move(snapshot);
  }
  wake_.notify_one();
}

void AnswersAhead::WaitUntilDone() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy_ && !next_; });
}

void AnswersAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || next_ != nullptr; });
    if (closing_) return;
    const std::shared_ptr<const MapSnapshot> snapshot = std::move(next_);
    next_.reset();
    busy_ = true;
    for (const WebRequest& request : RequestsToKeepAhead()) {
      // A newer version or the end leaves the rest of this one unmade.
      if (closing_ || next_) break;
      // Unlocked while the answer is made, so that Give and the destructor need not wait for it;
      // the local shared pointer keeps the snapshot alive meanwhile.
      lock.unlock();
      AnswerCommandEndpoint(*FindCommandEndpoint(request.path), request, databaseName_,
                            *snapshot->universe, snapshot->kept);
      lock.lock();
    }
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace halcyra
