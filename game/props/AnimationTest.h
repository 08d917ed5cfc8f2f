#pragma once
// Plays the "Death" state on its own animator once each time `playAnim` is
// set (by a scene, a binding or the runner).

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
}

namespace game {

class AnimationTest : public engine::Behaviour {
 public:
  static constexpr std::string_view kState = "Death";

  // Scene-set.
  bool playAnim = false;

  std::string_view typeName() const override { return "AnimationTest"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> animator_;
};

}  // namespace game
