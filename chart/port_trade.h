// What a port trades: the goods F, O and E, which of them a port class buys
// and sells, and the class codes and letters a player types.
#pragma once

#include <cstdint>
#include <string_view>

namespace halcyra {

inline constexpr int GoodsCount = 3;  // F, O, E, in the order of the port records
inline constexpr char GoodLetters[GoodsCount + 1] = "FOE";

// The special port class, which trades none of the goods.
inline constexpr int SpecialPortClass = 8;

// A set of goods, one bit per good: bit g for good g (0 = F, 1 = O, 2 = E).
using GoodsSet = std::uint8_t;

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
