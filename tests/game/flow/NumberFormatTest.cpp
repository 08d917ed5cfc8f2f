#include "game/flow/NumberFormat.h"

#include <gtest/gtest.h>

TEST(NumberFormat, TwoDigitsGroupedAndEmptyZero) {
  EXPECT_EQ(game::Format00(7), "07");
  EXPECT_EQ(game::Format00(-1), "-01");
  EXPECT_EQ(game::Format00(2.5), "03");  // half away from zero
  EXPECT_EQ(game::Format00(123), "123");
  EXPECT_EQ(game::FormatN0(0), "0");
  EXPECT_EQ(game::FormatN0(1234567), "1,234,567");
  EXPECT_EQ(game::FormatHashCommaHash(0), "");
  EXPECT_EQ(game::FormatHashCommaHash(2000), "2,000");
  EXPECT_EQ(game::FormatHashCommaHash(-1500), "-1,500");
}
