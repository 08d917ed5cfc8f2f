#pragma once
// Turns the two pedals into what the drivetrain does. With brake-is-reverse
// (the phone layout has no gear lever) the brake pedal backs the car up once
// it is nearly stopped, and the accelerator brakes a car that is reversing.

#include "platform/vehicle/Transmission.h"

namespace engine {

struct PedalInput {
  float throttle = 0;      // 0..1
  float brake = 0;         // 0..1
  float forwardSpeed = 0;  // m/s along the body's forward axis, negative backwards
  bool brakeIsReverse = false;
  DriveDirection direction = DriveDirection::Forward;  // what the gearbox is in now
};

struct PedalOutput {
  float drive = 0;  // 0..1 of engine torque, in the gearbox's direction
  float brake = 0;  // 0..1 of brake force
  DriveDirection direction = DriveDirection::Forward;
};

class PedalResolver {
 public:
  // Below this speed (m/s) the brake pedal may select reverse, and the
  // accelerator may leave it.
  static constexpr float kDirectionChangeSpeed = 1.0f;

  static PedalOutput Resolve(const PedalInput& in);
};

}  // namespace engine
