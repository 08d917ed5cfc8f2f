#pragma once
// Steering presets a car can be switched between:
//   0 front: the steering wheels turn (rear ones the other way, for
//     four-wheel steering);
//   1 skid: no wheel turns; the left and right sides push differently, like
//     a tank or a skid-steer loader;
//   anything else crab: every wheel turns the same way, so the car moves
//     sideways without changing heading.

#include "platform/vehicle/VehicleSettings.h"

namespace engine {

enum class SteeringMode { Front, Skid, Crab };

struct WheelSteer {
  float angle = 0;      // degrees, positive turns toward +x (right)
  float skidDrive = 0;  // -1..1 share of the skid-steer force, positive pushes forward
};

class SteeringPreset {
 public:
  static constexpr int kCount = 3;

  static SteeringMode ModeOf(int preset);
  // The preset after this one, wrapping around.
  static int Next(int preset);
  // lockAngle: the steering angle the driver asks for, degrees; steer: the
  // stick, -1 (left) .. 1 (right).
  static WheelSteer ForWheel(SteeringMode mode, const WheelSettings& wheel, float lockAngle, float steer);
};

}  // namespace engine
