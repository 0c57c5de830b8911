// Port classes: their codes and letters, what each buys and sells of the
// goods F, O and E, and the class codes and letters a player types.
#pragma once

#include <cstdint>
#include <string_view>

namespace halcyra {

inline constexpr int GoodsCount = 3;  // F, O, E, in the order of the port records
inline constexpr char GoodLetters[GoodsCount + 1] = "FOE";

// The class codes 0..7: one bit per good, set when the port sells it
// (B: buys, S: sells, in the order F, O, E).
inline constexpr int PortClassBBB = 0;
inline constexpr int PortClassSBB = 1;
inline constexpr int PortClassBSB = 2;
inline constexpr int PortClassSSB = 3;
inline constexpr int PortClassBBS = 4;
inline constexpr int PortClassSBS = 5;
inline constexpr int PortClassBSS = 6;
inline constexpr int PortClassSSS = 7;

// The special port class (HFS), which trades none of the goods.
inline constexpr int SpecialPortClass = 8;

// How many port classes there are: the codes run 0..PortClassCount - 1.
inline constexpr int PortClassCount = SpecialPortClass + 1;

// A set of goods, one bit per good: bit g for good g (0 = F, 1 = O, 2 = E).
using GoodsSet = std::uint8_t;

// Returns the letters of a port class code ("BBB" .. "HFS"), "is not a port"
// for NoPort, and "impossible status!" for any other value.
std::string_view PortClassName(int code);

// Returns whether code is a port class (0..8), not NoPort or another value.
constexpr bool IsPortClass(int code) {
  return code >= 0 && code < PortClassCount;
}

// Returns whether class code (0..8) is a port that buys and sells goods.
bool IsTradingClass(int code);

// Returns the goods that a port of class code sells (none for a code that
// is not a trading class).
GoodsSet GoodsSold(int code);

// Returns the goods that a port of class code buys (none for a code that
// is not a trading class).
GoodsSet GoodsBought(int code);

// Reads a port class given as its code 0..8 or its three letters (BSB, HFS;
// either case) into code. Returns false for anything else.
bool ParsePortClass(std::string_view text, int& code);

// Reads one or more of the letters F, O and E (either case, each at most
// once) into goods. Returns false for an empty text or any other character.
bool ParseGoods(std::string_view text, GoodsSet& goods);

}  // namespace halcyra
