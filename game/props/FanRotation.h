#pragma once
// A fan's blades: turn about the local z axis, clockwise seen from the front.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class FanRotation : public engine::Behaviour {
 public:
  // Scene-set.
  float speed = 90;  // degrees per second

  std::string_view typeName() const override { return "FanRotation"; }
  const engine::FieldTable* fields() const override;
  void Update() override;
};

}  // namespace game
