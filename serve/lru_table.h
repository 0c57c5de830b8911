// A table of values kept within a budget of bytes: when one more would go
// over it, the values used longest ago are dropped first.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <utility>

namespace halcyra {

// Not safe for several threads at once: its owner locks.
template <typename Key, typename Value>
class LruTable {
 public:
  explicit LruTable(std::size_t budget) : budget_(budget) {}

  // Returns the value kept for key, now the one used last, or nothing.
  std::optional<Value> Find(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->value;
  }

  // Keeps value for key, taking bytes of the budget (in place of the value
  // kept for key before), after dropping the values used longest ago that
  // leave no room for it; a value larger than the whole budget is not kept.
  void Keep(const Key& key, Value value, std::size_t bytes) {
    Drop(key);
    if (bytes > budget_) return;
    while (used_ + bytes > budget_) Drop(entries_.back().key);
    entries_.push_front({key, std::move(value), bytes});
    index_.emplace(key, entries_.begin());
    used_ += bytes;
  }

  // Returns the bytes the values kept take, as given to Keep.
  std::size_t Bytes() const { return used_; }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t bytes;
  };
  void Drop(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    used_ -= found->second->bytes;
    entries_.erase(found->second);
    index_.erase(found);
  }

  std::size_t budget_;
  std::size_t used_ = 0;
  std::list<Entry> entries_;  // the one used last first
  std::map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace halcyra
