#pragma once
// The latest accelerometer reading as an engine service, for tilt steering.
// The window's input layer writes it from the device's sensor; without a
// sensor (desktops, headless runs) it stays neutral, zero on every axis,
// which steers straight. Any build links it.

#include "platform/vehicle/AccelerationSource.h"

namespace engine {

class Accelerometer final : public AccelerationSource {
 public:
  Vec3 acceleration() const override { return g_; }
  // In g, device axes (see AccelerationSource).
  void Set(Vec3 g) { g_ = g; }
  void Reset() { g_ = {}; }

 private:
  Vec3 g_;
};

}  // namespace engine
