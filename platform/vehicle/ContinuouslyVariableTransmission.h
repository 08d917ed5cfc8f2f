#pragma once
// A belt box: the ratio slides between a low (numerically large) and a high
// limit so the engine sits at the speed the pedal asks for. Gear slots as for
// a stepped box: 0 reverse, 1 neutral, 2 drive.

#include "platform/vehicle/Transmission.h"

namespace engine {

struct ContinuouslyVariableTransmissionSettings {
  float lowRatio = 2.8f;    // at a standstill
  float highRatio = 0.55f;  // overdrive
  float reverseRatio = 3.0f;
  float finalDrive = 3.9f;
  float idleRpm = 900;
  float fullThrottleRpm = 5200;  // engine speed held with the pedal down
  float ratioRate = 2.0f;        // belt ratio units per second
};

class ContinuouslyVariableTransmission final : public Transmission {
 public:
  explicit ContinuouslyVariableTransmission(ContinuouslyVariableTransmissionSettings s = {});

  float ratio() const override;
  int gear() const override;
  DriveDirection direction() const override { return direction_; }
  void SetDirection(DriveDirection d) override { direction_ = d; }
  void Update(float wheelRpm, float throttle, float seconds) override;
  ContinuouslyVariableTransmission* continuous() override { return this; }

  // The belt's own ratio, without final drive or sign.
  float beltRatio() const { return belt_; }

 private:
  ContinuouslyVariableTransmissionSettings s_;
  DriveDirection direction_ = DriveDirection::Neutral;
  float belt_;
};

}  // namespace engine
