#pragma once
// Chooses which level root of the driving scene to show.

#include <vector>

#include "platform/core/Behaviour.h"

namespace game {

class LevelHandler : public engine::Behaviour {
 public:
  // Scene-set.
  int levelNumber = 0;
  engine::Ref<engine::GameObject> environment;
  std::vector<engine::Ref<engine::GameObject>> level;  // one root per level index, all inactive
  engine::Ref<engine::GameObject> levelHolder;
  bool loadManulLevel = false;

  std::string_view typeName() const override { return "LevelHandler"; }
  const engine::FieldTable* fields() const override;
  // Runs before every Start of the scene, so the level's markers have placed
  // the start, the bay and the parked cars by the first frame.
  void Awake() override;
};

}  // namespace game
