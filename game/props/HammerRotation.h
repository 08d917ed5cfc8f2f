#pragma once
// A swinging hammer: turn about the local x axis.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class HammerRotation : public engine::Behaviour {
 public:
  // Scene-set.
  float speed = 90;  // degrees per second

  std::string_view typeName() const override { return "HammerRotation"; }
  const engine::FieldTable* fields() const override;
  void Update() override;
};

}  // namespace game
