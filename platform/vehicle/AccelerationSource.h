#pragma once
// The device's accelerometer, provided as an engine service by the platform
// layer. In g (1 = 9.81 m/s²), device axes: x toward the right edge of the
// screen, y toward its top edge, z out of the screen.

#include "platform/core/Math.h"

namespace engine {

class AccelerationSource {
 public:
  virtual ~AccelerationSource() = default;
  virtual Vec3 acceleration() const = 0;
};

}  // namespace engine
