#pragma once
// A standing figure that the car knocks over: on the car's entry into this
// object's trigger a loose-limbed copy takes its place for kRagdollSeconds
// and the figure (this object's parent) is hidden.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
struct Template;
}

namespace game {

class CreateRagDoll : public engine::Behaviour {
 public:
  static constexpr std::string_view kCarTag = "Car";
  static constexpr float kRagdollSeconds = 10;

  // Scene-set.
  const engine::Template* ragdollModel = nullptr;
  // Runtime: the last copy made.
  engine::Ref<engine::GameObject> ragdoll;

  std::string_view typeName() const override { return "CreateRagDoll"; }
  const engine::FieldTable* fields() const override;
  void OnTriggerEnter(const engine::Contact& other) override;
};

}  // namespace game
