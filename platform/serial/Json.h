#pragma once
// A JSON reader that keeps where every value stood in its text, so a file a
// designer wrote can be checked with messages naming its line. Strict: no
// comments, no trailing commas, no duplicate keys in one object, nesting cut
// at kMaxDepth (a file is never deep; a deeper one is refused, not a stack
// overflow). Numbers are doubles; `integral` says the text had no fraction
// or exponent.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::json {

enum class Kind { Null, Bool, Number, String, Array, Object };

struct Value {
  Kind kind = Kind::Null;
  int line = 0;  // 1-based line where the value starts; 0 for values made in code
  bool boolean = false;
  double number = 0;
  bool integral = false;
  std::string text;
  std::vector<Value> items;                             // arrays
  std::vector<std::pair<std::string, Value>> members;   // objects, in file order

  bool isNull() const { return kind == Kind::Null; }
  bool isNumber() const { return kind == Kind::Number; }
  bool isString() const { return kind == Kind::String; }
  bool isArray() const { return kind == Kind::Array; }
  bool isObject() const { return kind == Kind::Object; }
  bool isBool() const { return kind == Kind::Bool; }
  // Object member by key, or null.
  const Value* Find(std::string_view key) const;

  static Value Null() { return {}; }
  static Value Bool(bool b);
  static Value Number(double d);
  static Value String(std::string s);
  static Value Array(std::vector<Value> items = {});
  static Value Object();
  Value& Add(std::string key, Value v);  // objects: appends a member, returns it
};

// "object", "number", ... for messages.
std::string_view KindName(Kind k);

struct ParseResult {
  std::optional<Value> value;
  std::string error;  // set when value is not
  int line = 0;       // where the error is
  int column = 0;
};

inline constexpr int kMaxDepth = 64;

ParseResult Parse(std::string_view text);

// Compact text (no blanks), numbers in their shortest form; what the runner
// prints and compares.
std::string Write(const Value& v);

}  // namespace engine::json
