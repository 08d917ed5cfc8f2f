#pragma once
// One step's worth of driver commands, as the input readers hand them to the
// controller.

#include <algorithm>
#include <cmath>

namespace engine {

struct VehicleInput {
  float throttle = 0;   // 0..1
  float brake = 0;      // 0..1
  float steer = 0;      // -1 full left .. 1 full right
  float handbrake = 0;  // 0..1
  bool boost = false;
  float yaw = 0;    // -1..1, turns the car about the vertical while airborne
  float pitch = 0;  // -1..1, positive lifts the nose while airborne

  // Every value in range; anything not a number reads as released.
  VehicleInput Clamped() const {
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
    auto axis = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; };
    return {unit(throttle), unit(brake), axis(steer), unit(handbrake), boost, axis(yaw), axis(pitch)};
  }
};

}  // namespace engine
