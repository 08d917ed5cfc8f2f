#include "platform/vehicle/SteeringPreset.h"

#include <algorithm>

namespace engine {

SteeringMode SteeringPreset::ModeOf(int preset) {
  if (preset == 0) return SteeringMode::Front;
  if (preset == 1) return SteeringMode::Skid;
  return SteeringMode::Crab;
}

int SteeringPreset::Next(int preset) {
  // Presets outside 0..2 all mean crab; the one after crab is front.
  if (preset < 0 || preset >= kCount - 1) return 0;
  return preset + 1;
}

WheelSteer SteeringPreset::ForWheel(SteeringMode mode, const WheelSettings& wheel, float lockAngle, float steer) {
  steer = std::clamp(steer, -1.f, 1.f);
  switch (mode) {
    case SteeringMode::Front:
      if (!wheel.steers) return {};
      // A steering wheel behind the centre turns the other way so both axles
      // turn about the same point.
      return {wheel.position.z >= 0 ? lockAngle : -lockAngle, 0};
    case SteeringMode::Skid:
      // Turning right: the left side (x < 0) pushes forward, the right side back.
      return {0, wheel.position.x < 0 ? steer : -steer};
    case SteeringMode::Crab:
      return {lockAngle, 0};
  }
  return {};
}

}  // namespace engine
