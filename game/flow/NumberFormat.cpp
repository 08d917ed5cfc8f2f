#include "game/flow/NumberFormat.h"

#include <clocale>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

long long RoundHalfAway(double v) { return static_cast<long long>(std::llround(v)); }

std::string Grouped(long long n, const std::string& sep) {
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

std::string LocaleGroupSeparator() {
  const std::lconv* lc = std::localeconv();
  if (lc && lc->thousands_sep && *lc->thousands_sep) return lc->thousands_sep;
  return ",";
}

std::string Format00(double v) {
  long long n = RoundHalfAway(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, n < 0 ? "-%02lld" : "%02lld", n < 0 ? -n : n);
  return buf;
}

std::string FormatN0(double v) { return Grouped(RoundHalfAway(v), LocaleGroupSeparator()); }

std::string FormatHashCommaHash(double v) {
  long long n = RoundHalfAway(v);
  return n == 0 ? std::string() : Grouped(n, LocaleGroupSeparator());
}

}  // namespace game
