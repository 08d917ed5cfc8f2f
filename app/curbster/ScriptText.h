#pragma once
// Small text helpers the script runner's commands share.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace curbster::script_text {

inline std::optional<double> Number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The longest time one command may run, in seconds of game time: an hour
// is 216,000 frames. Anything longer is a slip (1e12, a missing unit) that
// would hang the run, and values past what a frame count can hold would
// silently run nothing.
inline constexpr double kMaxCommandSeconds = 3600;

// A duration in seconds, 0 to kMaxCommandSeconds.
inline std::optional<double> Seconds(const std::string& s) {
  auto v = Number(s);
  if (!v || *v < 0 || *v > kMaxCommandSeconds) return std::nullopt;
  return v;
}

inline std::string SecondsLimitText() { return std::to_string(static_cast<int>(kMaxCommandSeconds)); }

inline std::optional<int> Integer(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// "Class.Operation" with identifier characters on both sides.
inline bool IsClassOp(const std::string& s) {
  size_t dot = s.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size() || s.find('.', dot + 1) != std::string::npos)
    return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool ident = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (i != dot && !ident) return false;
  }
  return !(s[0] >= '0' && s[0] <= '9');
}

inline std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The script's own words for the stored types.
inline const char* TypeWord(engine::ValueType t) {
  switch (t) {
    case engine::ValueType::Int: return "int";
    case engine::ValueType::Float: return "float";
    case engine::ValueType::String: return "text";
  }
  return "?";
}


}  // namespace curbster::script_text
