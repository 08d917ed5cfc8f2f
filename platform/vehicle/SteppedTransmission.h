#pragma once
// A gearbox with fixed ratios. Slots: 0 reverse, 1 neutral, 2 first gear and
// up. With automatic shifting it changes forward gears by engine speed.

#include <vector>

#include "platform/vehicle/Transmission.h"

namespace engine {

struct SteppedTransmissionSettings {
  std::vector<float> forwardRatios{3.4f, 2.1f, 1.5f, 1.1f, 0.85f};  // first gear first, all > 0
  float reverseRatio = 3.3f;  // magnitude; the sign is applied here
  float finalDrive = 3.9f;
  float shiftUpRpm = 5600;
  float shiftDownRpm = 2200;
  float minSecondsBetweenShifts = 0.35f;  // keeps the box from hunting between two gears
};

class SteppedTransmission final : public Transmission {
 public:
  explicit SteppedTransmission(SteppedTransmissionSettings s = {});

  float ratio() const override;
  int gear() const override { return gear_; }
  DriveDirection direction() const override;
  void SetDirection(DriveDirection d) override;
  void Update(float wheelRpm, float throttle, float seconds) override;
  SteppedTransmission* stepped() override { return this; }

  bool automatic = true;

  int forwardGearCount() const { return static_cast<int>(s_.forwardRatios.size()); }
  int topGear() const { return kFirst + forwardGearCount() - 1; }
  // Any slot from reverse to the top gear; others are refused (false).
  bool SetGear(int slot);
  void ShiftUp() { SetGear(gear_ + 1); }
  void ShiftDown() { SetGear(gear_ - 1); }
  // Engine rev/min the given slot would turn at this wheel speed.
  float EngineRpmIn(int slot, float wheelRpm) const;

 private:
  float RatioOf(int slot) const;

  SteppedTransmissionSettings s_;
  int gear_ = kNeutral;
  float sinceShift_ = 0;  // seconds since the last automatic change
};

}  // namespace engine
