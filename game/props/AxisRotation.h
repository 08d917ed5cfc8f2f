#pragma once
// A part that turns about one of its own axes at `speed` degrees per second
// of scaled time, every frame: the shared body of the fan and the hammer.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class AxisRotation : public engine::Behaviour {
 public:
  // Scene-set.
  float speed = 90;  // degrees per second

  const engine::FieldTable* fields() const override;
  void Update() override;

 protected:
  // `axis`: the local axis and sense of a positive speed.
  explicit AxisRotation(engine::Vec3 axis) : axis_(axis) {}

 private:
  engine::Vec3 axis_;
};

// A fan's blades: about the local z axis, clockwise seen from the front.
class FanRotation : public AxisRotation {
 public:
  FanRotation() : AxisRotation({0, 0, -1}) {}
  std::string_view typeName() const override { return "FanRotation"; }
};

// A swinging hammer: about the local x axis.
class HammerRotation : public AxisRotation {
 public:
  HammerRotation() : AxisRotation({1, 0, 0}) {}
  std::string_view typeName() const override { return "HammerRotation"; }
};

}  // namespace game
