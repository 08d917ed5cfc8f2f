#pragma once
// The trigger volume of one mission checkpoint: the first time the player's
// car (a collider under a root tagged "Car") enters it, it marks itself used
// and moves the mission's chain on by one. Which trigger it was is not
// checked: the chain only counts.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class GameManager;

class TriggerState : public engine::Behaviour {
 public:
  static constexpr std::string_view kCarTag = "Car";
  static constexpr std::string_view kManagerTag = "GameManager";

  // Scene-set start value; true once fired, so each trigger fires at most once.
  bool deactivateTrigger = false;

  // Found at creation.
  engine::Ref<GameManager> gameManager;

  std::string_view typeName() const override { return "TriggerState"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnTriggerEnter(const engine::Contact& other) override;
};

}  // namespace game
