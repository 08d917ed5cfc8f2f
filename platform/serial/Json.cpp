/*
 * Turns JSON text into a tree of Value nodes and writes such a tree back as text. Parsing is
 * recursive descent over a single cursor: each parse method starts on its value's first character,
 * leaves the cursor just past the last one, and returns false once an error is recorded. Run hands
 * out the tree only when no error was recorded, so a half-built one never escapes. Writing walks
 * the tree recursively and appends to one string.
 */
#include "platform/serial/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace engine::json {

// A linear search returning a pointer into members, so adding a member afterwards may leave it
// dangling.
const Value* Value::Find(std::string_view key) const {
  for (const auto& [k, v] : members)
    if (k == key) return &v;
  return nullptr;
}

Value Value::Bool(bool b) {
  Value v;
  v.kind = Kind::Bool;
  v.boolean = b;
  return v;
}

Value Value::Number(double d) {
  Value v;
  v.kind = Kind::Number;
  v.number = d;
  // Below 9.0e15 a double holds whole numbers exactly and fits a long long, which WriteTo relies
  // on. Number(2.0) is integral here, while the parsed text 2.0 is not. Infinity and NaN come out
  // as not integral.
  v.integral = std::floor(d) == d && std::fabs(d) < 9.0e15;
  return v;
}

Value Value::String(std::string s) {
  Value v;
  v.kind = Kind::String;
  v.text = std::move(s);
  return v;
}

Value Value::Array(std::vector<Value> items) {
  Value v;
  v.kind = Kind::Array;
  v.items = std::move(items);
  return v;
}

Value Value::Object() {
  Value v;
  v.kind = Kind::Object;
  return v;
}

// Does not look for an existing key; the parser checks that before calling. The returned reference
// lasts only until the next Add, which may move the members.
Value& Value::Add(std::string key, Value v) {
  members.emplace_back(std::move(key), std::move(v));
  return members.back().second;
}

std::string_view KindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "true or false";
    case Kind::Number: return "number";
    case Kind::String: return "text";
    case Kind::Array: return "list";
    case Kind::Object: return "object";
  }
  return "?";
}

namespace {

// Good for one Run, since the cursor and error are never reset. It only views the text, which must
// outlive it.
class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {}

  ParseResult Run() {
    ParseResult r;
    SkipBlank();
    Value v;
    if (ParseValue(v, 0)) {
      SkipBlank();
      if (p_ != t_.size()) Fail("unexpected text after the end of the document");
    }
    // The recorded error decides, not ParseValue's result, because trailing text fails after a
    // value has parsed well.
    if (!error_.empty()) {
      r.error = error_;
      r.line = errLine_;
      r.column = errColumn_;
      return r;
    }
    r.value = std::move(v);
    return r;
  }

 private:
  // Keeps only the first error and always returns false, so callers can return its result
  // directly. The column counts bytes from 1: with the cursor at 7 and the line starting at 4, it
  // is 4.
  bool Fail(std::string msg) {
    if (error_.empty()) {
      error_ = std::move(msg);
      errLine_ = line_;
      errColumn_ = static_cast<int>(p_ - lineStart_) + 1;
    }
    return false;
  }
  void SkipBlank() {
    while (p_ < t_.size()) {
      char c = t_[p_];
      // Only the line feed advances the line count; the carriage return is a plain blank, so CRLF
      // counts as one line.
      if (c == '\n') {
        ++line_;
        lineStart_ = ++p_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++p_;
      } else {
        break;
      }
    }
  }
  bool Literal(std::string_view word) {
    // Near the end substr yields a shorter piece, which simply compares unequal. The cursor stays
    // put on failure, so the error points at the word's start.
    if (t_.substr(p_, word.size()) != word) return Fail("unexpected character");
    p_ += word.size();
    return true;
  }

  bool ParseValue(Value& v, int depth) {
    // The root has depth 0, so a value at depth 64 still parses and one at 65 is refused before
    // recursing further.
    if (depth > kMaxDepth) return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (p_ >= t_.size()) return Fail("unexpected end of text");
    v.line = line_;
    char c = t_[p_];
    switch (c) {
      case '{': return ParseObject(v, depth);
      case '[': return ParseArray(v, depth);
      case '"': v.kind = Kind::String; return ParseString(v.text);
      case 't': v.kind = Kind::Bool; v.boolean = true; return Literal("true");
      case 'f': v.kind = Kind::Bool; v.boolean = false; return Literal("false");
      case 'n': v.kind = Kind::Null; return Literal("null");
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(v);
        return Fail(std::string("unexpected character '") + c + "'");
    }
  }

  bool ParseObject(Value& v, int depth) {
    v.kind = Kind::Object;
    ++p_;
    SkipBlank();
    // The empty object is handled before the loop because the loop demands a key on every round,
    // which is also what rejects a trailing comma.
    if (p_ < t_.size() && t_[p_] == '}') {
      ++p_;
      return true;
    }
    std::unordered_set<std::string> seen;  // only for large objects
    for (;;) {
      SkipBlank();
      if (p_ >= t_.size() || t_[p_] != '"') return Fail("expected a key in double quotes");
      int keyLine = line_;
      std::string key;
      if (!ParseString(key)) return false;
      bool dup = false;
      // Small objects are scanned directly. When the 17th key arrives, the set is first filled
      // with the 16 keys already stored, and from then on insertion itself detects a duplicate.
      if (v.members.size() < 16) {
        dup = v.Find(key) != nullptr;
      } else {
        if (seen.empty())
          for (const auto& m : v.members) seen.insert(m.first);
        dup = !seen.insert(key).second;
      }
      if (dup) {
        line_ = keyLine;
        return Fail("key \"" + key + "\" appears twice in one object");
      }
      SkipBlank();
      if (p_ >= t_.size() || t_[p_] != ':') return Fail("expected ':' after a key");
      ++p_;
      SkipBlank();
      // The reference stays valid during the recursion, since nested parsing grows only the
      // member's own vectors, not this object's.
      Value& member = v.Add(key, Value{});
      if (!ParseValue(member, depth + 1)) return false;
      if (!seen.empty()) seen.insert(v.members.back().first);
      SkipBlank();
      if (p_ < t_.size() && t_[p_] == ',') {
        ++p_;
        continue;
      }
      if (p_ < t_.size() && t_[p_] == '}') {
        ++p_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  bool ParseArray(Value& v, int depth) {
    v.kind = Kind::Array;
    ++p_;
    SkipBlank();
    if (p_ < t_.size() && t_[p_] == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      SkipBlank();
      // The element is parsed in place. After a comma a value must follow, so "[1,]" fails on the
      // bracket.
      v.items.emplace_back();
      if (!ParseValue(v.items.back(), depth + 1)) return false;
      SkipBlank();
      if (p_ < t_.size() && t_[p_] == ',') {
        ++p_;
        continue;
      }
      if (p_ < t_.size() && t_[p_] == ']') {
        ++p_;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  // Picks one to four bytes by the size of the code point. For 0xE9 the two-byte form gives 0xC0 |
  // 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
  static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bool Hex4(unsigned& out) {
    // Checking all four characters up front lets the loop read without further bounds checks.
    if (p_ + 4 > t_.size()) return Fail("unfinished \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char h = t_[p_++];
      out <<= 4;
      if (h >= '0' && h <= '9') out |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') out |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') out |= static_cast<unsigned>(h - 'A' + 10);
      else return Fail("bad \\u escape");
    }
    return true;
  }
  bool ParseString(std::string& out) {
    ++p_;  // the opening quote
    for (;;) {
      if (p_ >= t_.size()) return Fail("text without its closing quote");
      char c = t_[p_++];
      if (c == '"') return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a line break or control character inside a text");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (p_ >= t_.size()) return Fail("text without its closing quote");
      char e = t_[p_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            unsigned low = 0;
            if (t_.substr(p_, 2) != "\\u") return Fail("unpaired surrogate in \\u escape");
            p_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low >= 0xE000) return Fail("unpaired surrogate in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return Fail("unpaired surrogate in \\u escape");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return Fail(std::string("unknown escape \\") + e);
      }
    }
  }

  bool ParseNumber(Value& v) {
    size_t start = p_;
    bool integral = true;
    if (t_[p_] == '-') ++p_;
    // Returns false when not a single digit was there, which rejects "-", "1." and "1e".
    auto digits = [&] {
      size_t s = p_;
      while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
      return p_ > s;
    };
    // A leading zero stands alone: in "012" the number ends after the 0 and the caller then fails
    // on the 1.
    if (p_ < t_.size() && t_[p_] == '0') {
      ++p_;
    } else if (!digits()) {
      return Fail("malformed number");
    }
    if (p_ < t_.size() && t_[p_] == '.') {
      integral = false;
      ++p_;
      if (!digits()) return Fail("malformed number");
    }
    if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
      integral = false;
      ++p_;
      if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
      if (!digits()) return Fail("malformed number");
    }
    // strtod needs a terminated string, which a view into the text does not provide.
    std::string s(t_.substr(start, p_ - start));
    double d = std::strtod(s.c_str(), nullptr);
    // A literal such as 1e999 overflows to infinity, which JSON cannot express.
    if (!std::isfinite(d)) return Fail("number out of range");
    v.kind = Kind::Number;
    v.number = d;
    v.integral = integral;
    return true;
  }

  std::string_view t_;
  size_t p_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;
  std::string error_;
  int errLine_ = 0, errColumn_ = 0;
};

void WriteString(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void WriteTo(std::string& out, const Value& v) {
  switch (v.kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += v.boolean ? "true" : "false"; break;
    case Kind::Number: {
      char buf[32];
      // Whole numbers go through long long to keep plain digits: a million prints as 1000000,
      // where the shortest double form would be 1e+06. Larger ones use the double form.
      auto r = v.integral && std::fabs(v.number) < 9.0e15
                   ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v.number))
                   : std::to_chars(buf, buf + sizeof buf, v.number);
      // to_chars writes no terminator, so the end comes from r.ptr.
      out.append(buf, r.ptr);
      break;
    }
    case Kind::String: WriteString(out, v.text); break;
    case Kind::Array:
      out += '[';
      for (size_t i = 0; i < v.items.size(); ++i) {
        if (i) out += ',';
        WriteTo(out, v.items[i]);
      }
      out += ']';
      break;
    case Kind::Object:
      out += '{';
      for (size_t i = 0; i < v.members.size(); ++i) {
        if (i) out += ',';
        WriteString(out, v.members[i].first);
        out += ':';
        WriteTo(out, v.members[i].second);
      }
      out += '}';
      break;
  }
}

}  // namespace

ParseResult Parse(std::string_view text) { return Parser(text).Run(); }

// Members keep their stored order, so two objects with equal members in different order give
// different text.
std::string Write(const Value& v) {
  std::string out;
  WriteTo(out, v);
  return out;
}

}  // namespace engine::json
