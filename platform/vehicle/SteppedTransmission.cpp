#include "platform/vehicle/SteppedTransmission.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

SteppedTransmission::SteppedTransmission(SteppedTransmissionSettings s) : s_(std::move(s)) {
  // A box with no forward gear could never move the car; give it one direct gear.
  if (s_.forwardRatios.empty()) s_.forwardRatios.push_back(1.f);
  for (float& r : s_.forwardRatios) r = std::max(std::fabs(r), 0.01f);
  s_.reverseRatio = std::max(std::fabs(s_.reverseRatio), 0.01f);
  s_.finalDrive = std::max(std::fabs(s_.finalDrive), 0.01f);
}

float SteppedTransmission::RatioOf(int slot) const {
  if (slot == kReverse) return -s_.reverseRatio * s_.finalDrive;
  if (slot < kFirst || slot > topGear()) return 0;
  return s_.forwardRatios[static_cast<size_t>(slot - kFirst)] * s_.finalDrive;
}

float SteppedTransmission::ratio() const { return RatioOf(gear_); }

DriveDirection SteppedTransmission::direction() const {
  if (gear_ == kReverse) return DriveDirection::Reverse;
  if (gear_ == kNeutral) return DriveDirection::Neutral;
  return DriveDirection::Forward;
}

void SteppedTransmission::SetDirection(DriveDirection d) {
  switch (d) {
    case DriveDirection::Reverse: gear_ = kReverse; break;
    case DriveDirection::Neutral: gear_ = kNeutral; break;
    case DriveDirection::Forward:
      if (gear_ < kFirst) gear_ = kFirst;  // already in a forward gear: keep it
      break;
  }
}

bool SteppedTransmission::SetGear(int slot) {
  if (slot < kReverse || slot > topGear()) return false;
  gear_ = slot;
  sinceShift_ = 0;
  return true;
}

float SteppedTransmission::EngineRpmIn(int slot, float wheelRpm) const {
  return std::fabs(wheelRpm * RatioOf(slot));
}

void SteppedTransmission::Update(float wheelRpm, float /*throttle*/, float seconds) {
  sinceShift_ += seconds;
  if (!automatic || gear_ < kFirst || sinceShift_ < s_.minSecondsBetweenShifts) return;
  float rpm = EngineRpmIn(gear_, wheelRpm);
  // Only change when the new gear lands inside the shift band, so a badly
  // spaced box cannot bounce between two gears.
  if (rpm > s_.shiftUpRpm && gear_ < topGear() && EngineRpmIn(gear_ + 1, wheelRpm) > s_.shiftDownRpm) {
    ++gear_;
    sinceShift_ = 0;
  } else if (rpm < s_.shiftDownRpm && gear_ > kFirst &&
             EngineRpmIn(gear_ - 1, wheelRpm) < s_.shiftUpRpm) {
    --gear_;
    sinceShift_ = 0;
  }
}

}  // namespace engine
