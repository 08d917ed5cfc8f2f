/*
 * Works out engine speed, crank torque and sound pitch from the wheels or, when they are
 * uncoupled, from the pedal. Update stores the speed and coupling that Torque reads, so it has to
 * run first in a step. The constructor's limits keep the divisors in Torque and PitchOf above
 * zero.
 */
#include "platform/vehicle/Motor.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kRpmToRadPerSecond = 2.f * 3.14159265f / 60.f;
float Finite(float v) { return std::isfinite(v) ? v : 0.f; }
}  // namespace

Motor::Motor(MotorSettings s) : s_(s) {
  s_.idleRpm = std::max(s_.idleRpm, 1.f);
  s_.maxRpm = std::max(s_.maxRpm, s_.idleRpm + 1.f);
  s_.limiterBand = std::clamp(s_.limiterBand, 1.f, s_.maxRpm - s_.idleRpm);
  rpm_ = s_.idleRpm;
}

void Motor::Update(float wheelRpm, float ratio, float throttle, bool coupled, float seconds) {
  throttle = std::clamp(Finite(throttle), 0.f, 1.f);
  seconds = std::max(Finite(seconds), 0.f);
  coupled_ = coupled && ratio != 0;
  if (coupled_) {
    drivenRpm_ = std::fabs(Finite(wheelRpm) * Finite(ratio));
    rpm_ = std::clamp(drivenRpm_, s_.idleRpm, s_.maxRpm);
  } else {
    drivenRpm_ = 0;
    float want = s_.idleRpm + (s_.maxRpm - s_.idleRpm) * throttle;
    float step = s_.freeRevRate * seconds;
    rpm_ = std::clamp(rpm_ + std::clamp(want - rpm_, -step, step), s_.idleRpm, s_.maxRpm);
  }
  float step = s_.pitchRate * seconds;
  // Comes after the rpm_ change because targetPitch() reads it.
  pitch_ += std::clamp(targetPitch() - pitch_, -step, step);
}

float Motor::Torque(float throttle) const {
  throttle = std::clamp(Finite(throttle), 0.f, 1.f);
  float omega = rpm_ * kRpmToRadPerSecond;
  // With the defaults the two limits meet near 3930 rev/min; at 6000 the power limit leaves about
  // 111 N·m.
  float torque = std::min(s_.peakTorque, s_.maxPower / omega);
  // The limiter watches the speed the wheels force, which may be past the
  // clamped rpm when the car runs downhill in a low gear.
  float shown = coupled_ ? drivenRpm_ : rpm_;
  // With the defaults, 6350 rev/min gives 150 / 300, so half the torque; at maxRpm and beyond
  // there is none.
  float limiter = std::clamp((s_.maxRpm - shown) / s_.limiterBand, 0.f, 1.f);
  return throttle * torque * limiter;
}

float Motor::PitchOf(float rpm) const {
  return std::clamp((rpm - s_.idleRpm) / (s_.maxRpm - s_.idleRpm), 0.f, 1.f);
}

}  // namespace engine
