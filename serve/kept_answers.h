// The answers of the costly questions kept for one version of the universe,
// so that the analyses that take the whole universe run once for each.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include "serve/local_server.h"
#include "serve/lru_table.h"

namespace halcyra {

// Most bytes the answers kept for one version take; past it, the answers
// asked for longest ago are dropped (and made again when asked).
inline constexpr std::size_t MaxKeptAnswerBytes = std::size_t{8} << 20;

// A table of answers by question, safe to use from several threads at once.
class KeptAnswers {
 public:
  // Returns the answer kept for question, or nothing.
  std::optional<WebAnswer> Find(const std::string& question) const;

  // Keeps answer for question, within MaxKeptAnswerBytes.
  void Keep(const std::string& question, const WebAnswer& answer);

  // Returns the bytes the answers kept take.
  std::size_t Bytes() const;

 private:
  mutable std::mutex mutex_;
  mutable LruTable<std::string, WebAnswer> answers_{MaxKeptAnswerBytes};
};

}  // namespace halcyra
