/*
 * Checks the class names, the goods sets and the two parsers against one another. The central test
 * walks the codes 0 to 8, turns each into letters and back, and compares every letter of a trading
 * class with the goods bits. The remaining tests cover names outside the range, refused class
 * texts and the reading of goods.
 */
#include "universe/port_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "universe/universe.h"

namespace halcyra {
namespace {

TEST(PortClassNameTest, NamesEveryCodeAndRefusesOthers) {
  const char* expected[] = {"is not a port", "BBB", "SBB", "BSB", "SSB",
                            "BBS",           "SBS", "BSS", "SSS", "HFS"};
  // Shifted by one so that code -1 lands on index 0 and code 8 on index 9.
  for (int code = -1; code <= 8; ++code) EXPECT_EQ(PortClassName(code), expected[code + 1]);
  EXPECT_EQ(PortClassName(9), "impossible status!");
  EXPECT_EQ(PortClassName(-2), "impossible status!");
}

// The letters of the description line and the goods a class trades are one
// and the same reading of the code.
TEST(PortTradeTest, ClassLettersAndCodesAgree) {
  for (int code = 0; code <= SpecialPortClass; ++code) {
    const std::string letters(PortClassName(code));
    // Starts at -1, and is set back before each parse, so a parse that returns true without
    // storing a code is caught.
    int parsed = -1;
    EXPECT_TRUE(ParsePortClass(std::to_string(code), parsed));
    EXPECT_EQ(parsed, code);
    parsed = -1;
    EXPECT_TRUE(ParsePortClass(letters, parsed)) << letters;
    EXPECT_EQ(parsed, code) << letters;
    std::string lower = letters;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    parsed = -1;
    EXPECT_TRUE(ParsePortClass(lower, parsed)) << lower;
    EXPECT_EQ(parsed, code) << lower;
    if (code == SpecialPortClass) {
      EXPECT_FALSE(IsTradingClass(code));
      EXPECT_EQ(GoodsSold(code), 0);
      EXPECT_EQ(GoodsBought(code), 0);
      // The letters HFS do not stand for buying or selling, so the comparison by good is skipped.
      continue;
    }
    EXPECT_TRUE(IsTradingClass(code));
    for (int good = 0; good < GoodsCount; ++good) {
      const bool sells = (GoodsSold(code) >> good) & 1;
      const bool buys = (GoodsBought(code) >> good) & 1;
      EXPECT_EQ(letters[good], sells ? 'S' : 'B') << letters << " good " << good;
      // A trading class either sells or buys each good, never both and never neither.
      EXPECT_NE(sells, buys) << letters << " good " << good;
    }
  }
  EXPECT_FALSE(IsTradingClass(NoPort));
  EXPECT_EQ(GoodsSold(NoPort) | GoodsBought(NoPort), 0);
}

TEST(PortTradeTest, RefusesWhatIsNotAClass) {
  for (const char* text : {"", "9", "-1", "08", "BS", "BSBB", "SSX", "HFB", " BSB", "B S"}) {
    // 42 is no class code, so finding it afterwards shows that a refusal leaves the caller's value
    // alone.
    int code = 42;
    EXPECT_FALSE(ParsePortClass(text, code)) << "'" << text << "'";
    EXPECT_EQ(code, 42) << "'" << text << "'";
  }
}

TEST(PortTradeTest, ReadsGoods) {
  struct Case {
    const char* text;
    bool valid;
    GoodsSet goods;
  };
  // The order of letters does not matter: "eo" sets 4 and then 2, giving 6.
  const Case cases[] = {
      {"F", true, 1}, {"o", true, 2},   {"E", true, 4},  {"FOE", true, 7},  {"eo", true, 6},
      {"", false, 0}, {"FF", false, 0}, {"X", false, 0}, {"F,O", false, 0}, {"F ", false, 0},
  };
  for (const Case& c : cases) {
    GoodsSet goods = 0;
    EXPECT_EQ(ParseGoods(c.text, goods), c.valid) << "'" << c.text << "'";
    if (c.valid) {
      EXPECT_EQ(goods, c.goods) << "'" << c.text << "'";
    }
  }
}

}  // namespace
}  // namespace halcyra
