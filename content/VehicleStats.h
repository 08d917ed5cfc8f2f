#pragma once
// The showroom's four bars, computed from a vehicle's handling so they can
// never tell a different story from the car that drives: speed from the
// top speed the motor, gearing and drag allow; weight from the mass; grip
// from the tyres' friction; turbo from what a full boost tank adds.

#include "platform/vehicle/VehicleSettings.h"

namespace content {

struct ShowroomBars {
  float speed = 0, weight = 0, grip = 0, turbo = 0;  // fills 0..1
};

struct VehicleStats {
  // What a full bar stands for.
  static constexpr float kFullSpeed = 60;    // m/s
  static constexpr float kFullMass = 2500;   // kg
  static constexpr float kFullGrip = 1.6f;   // mean tyre friction coefficient
  static constexpr float kFullBoost = 40;    // m/s a full tank adds, without drag

  // The highest steady speed on the flat, m/s: the governor's topSpeed, or
  // less where no gear has the force left over rolling resistance and drag
  // (or would run the engine past maxRpm).
  static float TopSpeed(const engine::VehicleSettings& s);
  // m/s of speed a full boost tank adds: force / mass * seconds of boost.
  static float BoostGain(const engine::VehicleSettings& s);
  static float MeanGrip(const engine::VehicleSettings& s);
  static ShowroomBars Bars(const engine::VehicleSettings& s);
};

}  // namespace content
