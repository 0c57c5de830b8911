// What the fuzz targets hand the program as its output: a stream that takes
// every write and keeps only the last characters, for the checks a target
// makes on how the program ended.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace halcyra::fuzz {

// Accepts every character written and keeps the last ones.
class TailBuffer : public std::streambuf {
 public:
  std::string_view Tail() const { return tail_; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) Keep(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    tail_.append(text, static_cast<std::size_t>(count));
    Trim();
    return count;
  }

 private:
  static constexpr std::size_t Kept = 1024;
  void Keep(char c) {
    tail_.push_back(c);
    Trim();
  }
  void Trim() {
    if (tail_.size() > 8 * Kept) tail_.erase(0, tail_.size() - Kept);
  }
  std::string tail_;
};

struct TailStream {
  TailBuffer buffer;
  std::ostream stream{&buffer};
};

// The last line of text, without its line end; empty when text does not end
// with a line end.
inline std::string_view LastLine(std::string_view text) {
  if (text.empty() || text.back() != '\n') return {};
  text.remove_suffix(1);
  const std::size_t start = text.rfind('\n');
  return start == std::string_view::npos ? text : text.substr(start + 1);
}

}  // namespace halcyra::fuzz
