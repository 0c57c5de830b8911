/*
 * Each method holds the one mutex for its whole use of the table, so threads that look up and keep
 * at once take turns.
 */
#include "serve/kept_answers.h"

namespace halcyra {

std::optional<WebAnswer> KeptAnswers::Find(const std::string& question) const {
  const std::lock_guard lock(mutex_);
  return answers_.Find(question);
}

void KeptAnswers::Keep(const std::string& question, const WebAnswer& answer) {
  // Counted before the lock is taken, which keeps the locked part short.
  const std::size_t bytes =
      question.size() + answer.contentType.size() + answer.body.size() + sizeof(WebAnswer) + 64;
  const std::lock_guard lock(mutex_);
  answers_.Keep(question, answer, bytes);
}

std::size_t KeptAnswers::Bytes() const {
  const std::lock_guard lock(mutex_);
  return answers_.Bytes();
}

}  // namespace halcyra
