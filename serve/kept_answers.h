// The answers of the costly questions kept for one version of the universe,
// so that the analyses that take the whole universe run once for each.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "serve/local_server.h"

namespace halcyra {

// Most answers kept for one version; more are answered but not kept.
inline constexpr std::size_t MaxKeptAnswers = 64;

// A table of answers by question, safe to use from several threads at once.
class KeptAnswers {
 public:
  // Returns the answer kept for question, or nothing.
  std::optional<WebAnswer> Find(const std::string& question) const;

  // Keeps answer for question, unless the table is full.
  void Keep(const std::string& question, const WebAnswer& answer);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, WebAnswer> answers_;
};

}  // namespace halcyra
