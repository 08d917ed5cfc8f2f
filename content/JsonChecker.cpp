/*
 * Reads and checks a designer's JSON, gathering problems instead of stopping at the first.
 * ReadText yields the text, Parse turns it into values, and the remaining checks look at single
 * objects and members. Failures are recorded through Error and also shown in the return value, so
 * a caller can skip one bad value and carry on with the next.
 */
#include "content/JsonChecker.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace content {

using engine::json::Value;

const JsonChecker::PlainValues JsonChecker::kPlain{};

engine::Engine& JsonChecker::PlainValues::engine() const {
  // Only plain-value codecs are given this context (see JsonChecker::Read);
  // reaching here is a programming error, not a bad file.
  std::abort();
}

void JsonChecker::Error(int line, const std::string& message) {
  std::string text = source_ + ":" + std::to_string(line) + ": " + message;
  // The whole text is compared, line number included, so the same message at another line is kept.
  for (const std::string& e : errors_)
    if (e == text) return;
  errors_.push_back(std::move(text));
}

std::optional<Value> JsonChecker::Parse(std::string_view text) {
  engine::json::ParseResult r = engine::json::Parse(text);
  if (!r.value) {
    Error(r.line, "parse error: " + r.error);
    return std::nullopt;
  }
  return std::move(r.value);
}

std::optional<std::string> JsonChecker::ReadText(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overloads report failure without throwing. A directory exists but is not
  // regular, so it gets the first message.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Error(0, std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(path, ec);
  // On failure file_size returns the largest possible value, so `ec` is tested first to keep that
  // from being reported as an oversized file.
  if (ec || size > kMaxDesignFileBytes) {
    Error(0, ec ? "cannot read the file's size" : "file is larger than " + std::to_string(kMaxDesignFileBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open leaves the fail bit on `in` and is caught here. An empty file sets it only on
  // `text`, so it passes and yields an empty string.
  if (!in.good() && !in.eof()) {
    Error(0, "cannot read the file");
    return std::nullopt;
  }
  return text.str();
}

bool JsonChecker::Object(const Value& obj, std::string_view what, const std::vector<std::string_view>& allowed) {
  if (!obj.isObject()) {
    Error(obj.line, std::string(what) + " must be an object, not " + std::string(engine::json::KindName(obj.kind)));
    return false;
  }
  for (const auto& [key, value] : obj.members) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (known) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    Error(value.line, "unknown key \"" + key + "\" in " + std::string(what) + " (expected one of: " + list + ")");
  }
  // Unknown keys are recorded but still give true, so the caller goes on to read the known ones.
  return true;
}

const Value* JsonChecker::Required(const Value& obj, std::string_view what, std::string_view key) {
  if (const Value* v = obj.Find(key)) return v;
  Error(obj.line, std::string(what) + " needs \"" + std::string(key) + "\"");
  return nullptr;
}

bool JsonChecker::Number(const Value& v, std::string_view key, float lo, float hi, float& out) {
  float f = 0;
  if (!Read(v, key, f)) return false;
  // NaN compares false with both bounds and would slip through without the isfinite test. `out` is
  // written only on success, so a default in it survives a bad value.
  if (!std::isfinite(f) || f < lo || f > hi) {
    std::ostringstream range;
    range << lo << " to " << hi;
    Error(v.line, "\"" + std::string(key) + "\": " + engine::json::Write(v) + " is outside " + range.str());
    return false;
  }
  out = f;
  return true;
}

}  // namespace content
