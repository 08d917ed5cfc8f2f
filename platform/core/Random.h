#pragma once
// The engine's random numbers: one seeded generator per engine, so a run
// started with the same seed (--seed) plays out the same way.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Integers in [minInclusive, maxExclusive); min when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
  }
  // Floats in [min, max].
  float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }
  float value() { return Range(0.f, 1.f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
