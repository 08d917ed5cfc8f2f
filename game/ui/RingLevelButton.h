#pragma once
// A button of the "Level Selection" scene that leads into one ring level's
// scene (ring levels have scenes of their own).

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class RingLevelButton : public engine::Behaviour {
 public:
  // Scene-set: the ring level's scene index.
  int sceneIndex = 0;

  std::string_view typeName() const override { return "RingLevelButton"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;

  // Through the loading screen, as every load by index.
  void LoadRingLevel();
};

}  // namespace game
