#include "platform/vehicle/PedalResolver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Pedal(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

PedalOutput PedalResolver::Resolve(const PedalInput& in) {
  float throttle = Pedal(in.throttle);
  float brake = Pedal(in.brake);
  float v = std::isfinite(in.forwardSpeed) ? in.forwardSpeed : 0.f;
  PedalOutput out{throttle, brake, in.direction};
  if (!in.brakeIsReverse) return out;  // a gear lever decides the direction

  if (in.direction != DriveDirection::Reverse) {
    // Brake alone at a crawl: back up. A pedal pressed harder than the
    // accelerator counts as alone, so a sloppy thumb still reverses.
    if (brake > throttle && v < kDirectionChangeSpeed) {
      out = {brake, 0, DriveDirection::Reverse};
    } else if (in.direction == DriveDirection::Neutral && throttle > 0) {
      out.direction = DriveDirection::Forward;
    }
    return out;
  }

  // Reversing.
  if (throttle >= brake && throttle > 0) {
    // The accelerator first stops a car moving backwards, then drives forward.
    if (v > -kDirectionChangeSpeed) return {throttle, 0, DriveDirection::Forward};
    return {0, throttle, DriveDirection::Reverse};
  }
  return {brake, 0, DriveDirection::Reverse};
}

}  // namespace engine
