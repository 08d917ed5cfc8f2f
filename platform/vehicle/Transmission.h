#pragma once
// What the controller needs from a gearbox, stepped or continuously variable:
// the ratio between engine and wheel revolutions and which way it drives.

namespace engine {

enum class DriveDirection { Reverse, Neutral, Forward };

class SteppedTransmission;
class ContinuouslyVariableTransmission;

class Transmission {
 public:
  // Gear slots, shared by every kind of box so the HUD can show R / N / 1..n.
  static constexpr int kReverse = 0;
  static constexpr int kNeutral = 1;
  static constexpr int kFirst = 2;

  virtual ~Transmission() = default;

  // Engine rev/min per wheel rev/min, final drive included. Negative in
  // reverse, 0 in neutral.
  virtual float ratio() const = 0;
  // The current slot: 0 reverse, 1 neutral, 2 and up forward gears (a
  // variator reports 2 while driving forward).
  virtual int gear() const = 0;
  virtual DriveDirection direction() const = 0;
  virtual void SetDirection(DriveDirection d) = 0;
  // One physics step. wheelRpm: signed rev/min of the driven wheels;
  // throttle 0..1; seconds: the step length.
  virtual void Update(float wheelRpm, float throttle, float seconds) = 0;
  // This box as its kind, or null: asked every frame by the HUD and every
  // step by the drive, where a dynamic_cast would cost more than the answer.
  virtual SteppedTransmission* stepped() { return nullptr; }
  virtual ContinuouslyVariableTransmission* continuous() { return nullptr; }
};

}  // namespace engine
