#include "serve/lru_table.h"

#include <gtest/gtest.h>

#include <string>

namespace halcyra::testing {
namespace {

TEST(LruTable, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
  LruTable<std::string, int> table(100);
  table.Keep("a", 1, 40);
  table.Keep("b", 2, 40);
  EXPECT_EQ(table.Find("a"), 1);  // a is now used after b
  table.Keep("c", 3, 40);         // no room: b goes
  EXPECT_EQ(table.Find("b"), std::nullopt);
  EXPECT_EQ(table.Find("a"), 1);
  EXPECT_EQ(table.Find("c"), 3);
  EXPECT_EQ(table.Bytes(), 80U);

  // Kept again: the new value in place of the old, at its new size.
  table.Keep("a", 4, 10);
  EXPECT_EQ(table.Find("a"), 4);
  EXPECT_EQ(table.Bytes(), 50U);

  // One larger than the whole budget is not kept, and drops nothing.
  table.Keep("huge", 5, 101);
  EXPECT_EQ(table.Find("huge"), std::nullopt);
  EXPECT_EQ(table.Count(), 2U);

  // One that takes it all leaves room for nothing else.
  table.Keep("all", 6, 100);
  EXPECT_EQ(table.Count(), 1U);
  EXPECT_EQ(table.Find("all"), 6);
  EXPECT_EQ(table.Bytes(), 100U);
}

}  // namespace
}  // namespace halcyra::testing
