/*
 * Picks the belt ratio that would hold the engine at a pedal-chosen speed and moves toward it at a
 * limited rate. After construction only Update moves belt_, whatever the direction; ratio() then
 * applies the final drive, or gives the fixed reverse ratio or zero. A caller wanting this step's
 * ratio reads it after Update.
 */
#include "platform/vehicle/ContinuouslyVariableTransmission.h"

#include <algorithm>
#include <cmath>

namespace engine {

ContinuouslyVariableTransmission::ContinuouslyVariableTransmission(ContinuouslyVariableTransmissionSettings s)
    : s_(s) {
  s_.lowRatio = std::max(std::fabs(s_.lowRatio), 0.01f);
  // lowRatio must be settled first: it is the upper bound here, and std::clamp needs its bounds in
  // order.
  s_.highRatio = std::clamp(std::fabs(s_.highRatio), 0.01f, s_.lowRatio);
  s_.reverseRatio = std::max(std::fabs(s_.reverseRatio), 0.01f);
  s_.finalDrive = std::max(std::fabs(s_.finalDrive), 0.01f);
  s_.ratioRate = std::max(s_.ratioRate, 0.f);
  belt_ = s_.lowRatio;
}

float ContinuouslyVariableTransmission::ratio() const {
  switch (direction_) {
    case DriveDirection::Reverse: return -s_.reverseRatio * s_.finalDrive;
    case DriveDirection::Neutral: return 0;
    case DriveDirection::Forward: break;
  }
  return belt_ * s_.finalDrive;
}

int ContinuouslyVariableTransmission::gear() const {
  switch (direction_) {
    case DriveDirection::Reverse: return kReverse;
    case DriveDirection::Neutral: return kNeutral;
    case DriveDirection::Forward: break;
  }
  return kFirst;
}

void ContinuouslyVariableTransmission::Update(float wheelRpm, float throttle, float seconds) {
  throttle = std::clamp(throttle, 0.f, 1.f);
  // With the defaults, half throttle asks for 3050 rev/min; at 500 wheel rev/min, wheel is 1950
  // and the target about 1.56.
  float wantRpm = s_.idleRpm + (s_.fullThrottleRpm - s_.idleRpm) * throttle;
  float wheel = std::fabs(wheelRpm) * s_.finalDrive;
  // At a crawl any ratio would over-rev the engine on paper: stay low.
  float target = wheel > 1.f ? std::clamp(wantRpm / wheel, s_.highRatio, s_.lowRatio) : s_.lowRatio;
  float step = s_.ratioRate * std::max(seconds, 0.f);
  belt_ += std::clamp(target - belt_, -step, step);
}

}  // namespace engine
