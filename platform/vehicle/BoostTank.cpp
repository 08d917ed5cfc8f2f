/*
 * Holds the reserve within 0..maximum, turning non-finite amounts and limits into 0.
 */
#include "platform/vehicle/BoostTank.h"

#include <algorithm>
#include <cmath>

namespace engine {

BoostTank::BoostTank(float maximum, float drainPerSecond)
    : maximum_(std::isfinite(maximum) ? std::max(maximum, 0.f) : 0.f),
      drain_(std::isfinite(drainPerSecond) ? std::max(drainPerSecond, 0.f) : 0.f),
      amount_(maximum_) {}

void BoostTank::SetAmount(float a) { amount_ = std::isfinite(a) ? std::clamp(a, 0.f, maximum_) : 0.f; }

// Lowering the maximum cuts the amount; raising it adds nothing.
void BoostTank::SetMaximum(float m) {
  maximum_ = std::isfinite(m) ? std::max(m, 0.f) : 0.f;
  amount_ = std::min(amount_, maximum_);
}

// The last step may be partial: 0.01 left with 0.02 due still returns true.
bool BoostTank::Use(bool wanted, float seconds) {
  active_ = wanted && amount_ > 0;
  if (active_) amount_ = std::max(0.f, amount_ - drain_ * std::max(seconds, 0.f));
  return active_;
}

}  // namespace engine
