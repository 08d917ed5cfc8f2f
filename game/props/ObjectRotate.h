#pragma once
// Turns about its own axes at a rate per axis.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class ObjectRotate : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Vec3 rotation_;  // degrees per second about local x, y, z

  std::string_view typeName() const override { return "ObjectRotate"; }
  const engine::FieldTable* fields() const override;
  void Update() override;
};

}  // namespace game
