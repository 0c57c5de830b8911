// Test fixtures of the exchange formats: a database whose notes break
// documents written without care.
#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace halcyra::testing {

inline void WriteText(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// Notes that break a document written without care: CSV's separators and
// quotes, XML's markup, control characters and 8-bit bytes.
inline const std::vector<std::string> HostileNotes = {
    "a, b \"c\" \"\"",
    "<tag a=\"x\"> & &amp; ]]> -->",
    std::string("\x01\x02\x1b[31m\x7f\ttab\x1f", 13),
    "caf\xe9 \xff\x80 na\xefve",
    ",",
};

inline std::string HostileDatabase() {
  std::string text = "::Corvantis Data file::\r\nSpace Dock: 2\r\n";
  text += std::to_string(HostileNotes.size()) + "\r\n";
  for (std::size_t i = 0; i < HostileNotes.size(); ++i) {
    text += "    " + std::to_string(i + 1) + ' ' + HostileNotes[i] + "\r\n";
  }
  text += "2\r\n1 100 -200 300 10 20 30 1 2 3\r\n2 5 6 7\r\n";
  text += "Sector data starts here...\r\n";
  text += "1 3 2 3 2 1 0\r\n2 2 1 4 8 140\r\n3 1 1 -1 4\r\n4 0 -1 0\r\n5 1 4 -1 1\r\n";
  return text;
}

// The UTF-8 of 8-bit text, each byte the character of its code.
inline std::string Utf8(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

}  // namespace halcyra::testing
