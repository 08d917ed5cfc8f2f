#include "platform/vehicle/VehicleSettings.h"

namespace engine {

std::vector<WheelSettings> VehicleSettings::DefaultWheels() {
  // Track 1.5 m, wheelbase 2.5 m; mounts sit a little above the body's centre.
  constexpr float kHalfTrack = 0.75f;
  constexpr float kFrontZ = 1.25f, kRearZ = -1.25f, kMountY = -0.1f;
  WheelSettings front;
  front.steers = true;
  WheelSettings rear;
  rear.driven = true;
  std::vector<WheelSettings> w(4);
  w[0] = front;
  w[0].position = {-kHalfTrack, kMountY, kFrontZ};
  w[1] = front;
  w[1].position = {kHalfTrack, kMountY, kFrontZ};
  w[2] = rear;
  w[2].position = {-kHalfTrack, kMountY, kRearZ};
  w[3] = rear;
  w[3].position = {kHalfTrack, kMountY, kRearZ};
  return w;
}

}  // namespace engine
