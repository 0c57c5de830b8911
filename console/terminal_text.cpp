#include "console/terminal_text.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace halcyra {

namespace {

unsigned char ByteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The number of bytes of the UTF-8 character that lead starts, and the range
// its second byte must lie in so that the form is neither overlong, a
// surrogate nor beyond U+10FFFF; 0 when lead starts no character.
struct LeadByte {
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
};

LeadByte DescribeLead(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead < 0xC2) return {0, 0, 0};
  if (lead < 0xE0) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead < 0xF0) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead < 0xF4) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const LeadByte lead = DescribeLead(ByteAt(text, 0));
  if (lead.length <= 1) return lead.length;
  if (text.size() < lead.length) return 0;
  const unsigned char second = ByteAt(text, 1);
  if (second < lead.secondLow || second > lead.secondHigh) return 0;
  for (std::size_t i = 2; i < lead.length; ++i) {
    if (!IsContinuation(ByteAt(text, i))) return 0;
  }
  return lead.length;
}

std::size_t ControlCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const unsigned char c = ByteAt(text, 0);
  if (c == '\t' || c == '\n') return 0;
  if (c == '\r') return text.size() > 1 && text[1] == '\n' ? 0 : 1;
  if (c < 0x20 || c == 0x7F) return 1;
  if (c < 0x80) return 0;
  // U+0080..U+009F written in UTF-8.
  if (c == 0xC2 && text.size() > 1 && ByteAt(text, 1) >= 0x80 && ByteAt(text, 1) <= 0x9F) return 2;
  if (c <= 0x9F) return 1;  // a lone byte: no character starts with a continuation byte
  return 0;
}

std::size_t UnfinishedTailLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text.back() == '\r') return 1;
  // The last lead byte within reach, and whether the bytes after it are the
  // start of the character it leads.
  const std::size_t reach = text.size() < 3 ? text.size() : 3;
  for (std::size_t back = 1; back <= reach; ++back) {
    const std::size_t at = text.size() - back;
    const unsigned char c = ByteAt(text, at);
    if (IsContinuation(c)) continue;
    const LeadByte lead = DescribeLead(c);
    if (lead.length <= back) return 0;
    if (back >= 2) {
      const unsigned char second = ByteAt(text, at + 1);
      if (second < lead.secondLow || second > lead.secondHigh) return 0;
    }
    return back;
  }
  return 0;
}

std::string TerminalText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  ForEachTerminalPiece(text, [&](std::string_view piece) { shown.append(piece); });
  return shown;
}

bool EnvironmentLocaleIsUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const bool utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

TerminalTextBuffer::TerminalTextBuffer(std::streambuf& target) : target_(target) {
  setp(held_, held_ + Capacity);
}

TerminalTextBuffer::~TerminalTextBuffer() {
  PassOn(true);
}

bool TerminalTextBuffer::PassOn(bool everything) {
  const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  const std::size_t kept = everything ? 0 : UnfinishedTailLength(held);
  bool passed = true;
  ForEachTerminalPiece(held.substr(0, held.size() - kept), [&](std::string_view piece) {
    const auto length = static_cast<std::streamsize>(piece.size());
    if (passed && target_.sputn(piece.data(), length) != length) passed = false;
  });
  // The unfinished tail waits at the front for the rest of its character.
  std::memmove(held_, held.data() + held.size() - kept, kept);
  setp(held_, held_ + Capacity);
  pbump(static_cast<int>(kept));
  return passed;
}

TerminalTextBuffer::int_type TerminalTextBuffer::overflow(int_type c) {
  if (!PassOn(false)) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int TerminalTextBuffer::sync() {
  if (!PassOn(true)) return -1;
  return target_.pubsync();
}

}  // namespace halcyra
