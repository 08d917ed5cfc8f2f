#pragma once
// A ball held up (or driven on) by a steady thrust along its own up axis.

#include "platform/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Ballz : public engine::Behaviour {
 public:
  // Scene-set.
  float thrust = 0;  // N, continuous
  // Runtime: the body on our own object, taken at creation.
  engine::Ref<engine::Rigidbody> rb;

  std::string_view typeName() const override { return "Ballz"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
