/*
 * Pins the percent-encoding of one URL path segment: letters, digits and - . _ ~ pass through,
 * while the other bytes tried, slashes included, become % and two uppercase hex digits.
 */
#include "platform/web/UrlText.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodePathSegment, KeepsUnreservedAndEncodesEverythingElse) {
  struct Case {
    const char* text;
    const char* segment;
  };
  const Case cases[] = {
      {"Group_A-1.v2~", "Group_A-1.v2~"},
      {"", ""},
      {"two words", "two%20words"},
      {"../../AppsList", "..%2F..%2FAppsList"},
      {"a?b#c", "a%3Fb%23c"},
      {"100%", "100%25"},
      {"x/y\\z", "x%2Fy%5Cz"},
      {"@evil.example:80", "%40evil.example%3A80"},
      {"caf\xc3\xa9", "caf%C3%A9"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::EncodePathSegment(c.text), c.segment) << c.text;
  // The length is given because a string built from the literal alone would stop at the NUL.
  EXPECT_EQ(engine::EncodePathSegment(std::string("a\0b", 3)), "a%00b");
  EXPECT_EQ(engine::EncodePathSegment("\r\n"), "%0D%0A");
}

}  // namespace
