/*
 * Feeds texts to the strict JSON parser and checks both outcomes: a value whose nodes carry line
 * numbers, or no value but an error text and its line. Errors are matched by a fragment, so the
 * rest of the wording is free to change. Write is checked on a parsed document and on a string
 * value made by hand.
 */
#include "platform/serial/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::json::Parse;

TEST(Json, KeepsTheLineOfEveryValue) {
  auto r = Parse("{\n  \"a\": 1,\n  \"b\": [\n    true,\n    \"x\"\n  ]\n}");
  ASSERT_TRUE(r.value) << r.error;
  const auto& doc = *r.value;
  EXPECT_EQ(doc.line, 1);
  EXPECT_EQ(doc.Find("a")->line, 2);
  EXPECT_EQ(doc.Find("b")->line, 3);
  EXPECT_EQ(doc.Find("b")->items[1].line, 5);
  EXPECT_EQ(doc.Find("b")->items[1].text, "x");
  EXPECT_TRUE(doc.Find("a")->integral);
}

TEST(Json, RefusesWhatIsNotStrictJson) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  // For a repeated key the line is that of the second one, 3 here, not 2 where the key first
  // stood.
  const Case cases[] = {
      {"{\"a\": 1,}", 1, "expected a key"},
      {"{\n\"a\": 1,\n\"a\": 2}", 3, "appears twice"},
      {"[1, 2", 1, "expected ',' or ']'"},
      {"{\"a\": 01}", 1, "expected ','"},
      {"\"tab\there\"", 1, "control character"},
      {"[1e999]", 1, "out of range"},
      {"{} x", 1, "after the end"},
      {"\"\\ud800\"", 1, "surrogate"},
  };
  for (const Case& c : cases) {
    auto r = Parse(c.text);
    EXPECT_FALSE(r.value) << c.text;
    EXPECT_EQ(r.line, c.line) << c.text;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " -> " << r.error;
  }
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
  std::string deep(100000, '[');
  auto r = Parse(deep);
  EXPECT_FALSE(r.value);
  EXPECT_NE(r.error.find("nested deeper"), std::string::npos);
}

TEST(Json, ManyDuplicateKeysStayLinear) {
  // A big object with a duplicate at the end is found without rescanning
  // every member for every key.
  std::string text = "{";
  for (int i = 0; i < 50000; ++i) text += "\"k" + std::to_string(i) + "\": 0,";
  // k7 was the eighth of 50000 keys, so the clash spans nearly the whole object.
  text += "\"k7\": 1}";
  auto r = Parse(text);
  EXPECT_FALSE(r.value);
  EXPECT_NE(r.error.find("\"k7\" appears twice"), std::string::npos);
}

TEST(Json, WritesBackCompactly) {
  auto r = Parse("{ \"a\" : [1, 2.5, \"q\\\"\"], \"b\": null, \"c\": false }");
  ASSERT_TRUE(r.value);
  EXPECT_EQ(engine::json::Write(*r.value), "{\"a\":[1,2.5,\"q\\\"\"],\"b\":null,\"c\":false}");
  // C3 A9 is é in UTF-8; it is written as those bytes, not as an escape.
  EXPECT_EQ(engine::json::Write(engine::json::Value::String("\xc3\xa9")), "\"\xc3\xa9\"");
}

}  // namespace
