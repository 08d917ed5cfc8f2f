#pragma once
// Integer addition that stops at the ends of the int range instead of
// wrapping (signed overflow is undefined; in practice a balance of
// 2147483647 stars plus one would become -2147483648).

#include <limits>

namespace engine {

constexpr int SaturatingAdd(int a, int b) noexcept {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
