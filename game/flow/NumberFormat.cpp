#include "game/flow/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr std::string_view kFallbackSeparator = ",";

long long RoundHalfAway(double v) { return static_cast<long long>(std::llround(v)); }

std::string Grouped(long long n, std::string_view sep) {
  bool negative = n < 0;
  unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  std::string digits = std::to_string(u);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace

// A locale object of its own, so the process locale (and with it every
// printf and strtod of the game) is left as it is.
std::string GroupSeparatorOf(const char* localeName) {
  locale_t loc = newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(nullptr));
  if (!loc) return std::string(kFallbackSeparator);
  const char* sep = nl_langinfo_l(THOUSEP, loc);
  std::string result = sep && *sep ? std::string(sep) : std::string(kFallbackSeparator);
  freelocale(loc);
  return result;
}

// The environment does not change while the game runs; reading it once keeps
// locale files out of per-frame score updates.
const std::string& LocaleGroupSeparator() {
  static const std::string separator = GroupSeparatorOf("");
  return separator;
}

std::string Format00(double v) {
  long long n = RoundHalfAway(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, n < 0 ? "-%02lld" : "%02lld", n < 0 ? -n : n);
  return buf;
}

std::string FormatN0(double v, std::string_view separator) { return Grouped(RoundHalfAway(v), separator); }

std::string FormatHashCommaHash(double v, std::string_view separator) {
  long long n = RoundHalfAway(v);
  return n == 0 ? std::string() : Grouped(n, separator);
}

std::string FormatN0(double v) { return FormatN0(v, LocaleGroupSeparator()); }

std::string FormatHashCommaHash(double v) { return FormatHashCommaHash(v, LocaleGroupSeparator()); }

}  // namespace game
