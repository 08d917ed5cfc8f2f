#pragma once
// Turns about its own axes at a rate per axis, times a speed factor.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class Spinner : public engine::Behaviour {
 public:
  // Scene-set.
  float speed = 1;         // factor
  engine::Vec3 rotation_;  // degrees per second about local x, y, z, at factor 1

  std::string_view typeName() const override { return "Spinner"; }
  const engine::FieldTable* fields() const override;
  void Update() override;
};

}  // namespace game
