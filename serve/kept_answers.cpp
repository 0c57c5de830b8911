/*
 * Both functions hold the mutex throughout, and Find returns a copy, so an answer stays usable
 * after the lock is released.
 */
#include "serve/kept_answers.h"

namespace halcyra {

std::optional<WebAnswer> KeptAnswers::Find(const std::string& question) const {
  const std::lock_guard lock(mutex_);
  const auto kept = answers_.find(question);
  if (kept == answers_.end()) return std::nullopt;
  return kept->second;
}

void KeptAnswers::Keep(const std::string& question, const WebAnswer& answer) {
  const std::lock_guard lock(mutex_);
  // When two threads answered the same question, emplace leaves the first answer in place.
  if (answers_.size() < MaxKeptAnswers) answers_.emplace(question, answer);
}

}  // namespace halcyra
