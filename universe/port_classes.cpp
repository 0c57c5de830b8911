/*
 * Turns port class codes into names and sets of goods, and typed text back into codes and sets.
 * The codes 0..7 double as bit sets of the goods sold, so the goods bought are their complement.
 * Typed letters are matched against the same names that PortClassName returns.
 */
#include "universe/port_classes.h"

#include "universe/universe.h"

namespace halcyra {

namespace {

constexpr GoodsSet AllGoods = (1 << GoodsCount) - 1;

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string_view PortClassName(int code) {
  static constexpr std::string_view Names[PortClassCount] = {"BBB", "SBB", "BSB", "SSB", "BBS",
                                                             "SBS", "BSS", "SSS", "HFS"};
  // Tested first, because IsPortClass would turn NoPort away as well.
  if (code == NoPort) return "is not a port";
  if (!IsPortClass(code)) return "impossible status!";
  return Names[code];
}

bool IsTradingClass(int code) {
  return code >= 0 && code < SpecialPortClass;
}

// Codes 0..7 carry one bit per good, set when the port sells it.
GoodsSet GoodsSold(int code) {
  return IsTradingClass(code) ? static_cast<GoodsSet>(code) : 0;
}

GoodsSet GoodsBought(int code) {
  // The mask drops the bits above the three goods: code 5 (SBS) sells F and E, and ~5 & 7 leaves
  // 2, which is O.
  return IsTradingClass(code) ? static_cast<GoodsSet>(~code & AllGoods) : 0;
}

bool ParsePortClass(std::string_view text, int& code) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '8') {
    code = text[0] - '0';
    return true;
  }
  if (text.size() != 3) return false;
  char letters[3];
  for (int i = 0; i < 3; ++i) letters[i] = UpperCase(text[i]);
  const std::string_view typed(letters, 3);
  for (int c = 0; c <= SpecialPortClass; ++c) {
    if (PortClassName(c) == typed) {
      code = c;
      return true;
    }
  }
  return false;
}

bool ParseGoods(std::string_view text, GoodsSet& goods) {
  if (text.empty()) return false;
  GoodsSet read = 0;
  for (const char c : text) {
    // The explicit length keeps the terminating zero of GoodLetters out of the search.
    const std::string_view letters(GoodLetters, GoodsCount);
    const std::size_t good = letters.find(UpperCase(c));
    if (good == std::string_view::npos) return false;
    const auto bit = static_cast<GoodsSet>(1 << good);
    if (read & bit) return false;
    read |= bit;
  }
  goods = read;
  return true;
}

}  // namespace halcyra
