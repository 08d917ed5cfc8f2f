#pragma once
// The guidance arrow: turns smoothly toward its target every physics step.
// The tutorial, the taxi rides and the missions retarget it.

#include "platform/core/Behaviour.h"

namespace game {

class GameHandler;

class DirectionalArrowScript : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<GameHandler> gameManager;
  engine::Ref<engine::GameObject> mesh;  // the visible arrow
  float damping = 4;                     // turn rate, fraction of the gap per second

  engine::Ref<engine::GameObject> Target;

  std::string_view typeName() const override { return "DirectionalArrowScript"; }
  const engine::FieldTable* fields() const override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
