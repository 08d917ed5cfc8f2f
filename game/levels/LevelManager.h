#pragma once
// The controller of a ring level, on the object tagged "LevelManager": lays
// out the rings to drive through in order, starts the car at the first one
// facing the second, lights the ring due next, and when the last one is
// collected records the level, waits five seconds, shows the win popup,
// pays the reward and stops the game clock.

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace game {

class LevelManager : public engine::Behaviour {
 public:
  static constexpr std::string_view kTag = "LevelManager";
  static constexpr std::string_view kWinPopUp = "LevelComplete PopUp";
  static constexpr float kPopUpDelaySeconds = 5;  // game time from the last ring to the popup
  static constexpr int kRewardCoins = 2000;
  // Ring levels follow the boot and main menu scenes, so level n has build index n + 2.
  static constexpr int kFirstLevelBuildIndex = 2;

  // Scene-set.
  const engine::Template* ring = nullptr;  // its first child carries the ring's PickUp trigger
  std::vector<engine::Vec3> ringPosition;  // world metres, in driving order; at least two
  engine::Ref<engine::GameObject> eventSystem;
  engine::Ref<engine::GameObject> child;  // kept for the scene layout; unused
  engine::Ref<engine::GameObject> directionArrow;  // optional guidance, hidden at the end

  // Run state.
  std::vector<engine::Ref<engine::GameObject>> ringsobject;  // one per position
  int collectedRings = 0;
  engine::Ref<engine::GameObject> winPopUp;

  std::string_view typeName() const override { return "LevelManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void CreateRings();
  void NextRing();
  void IsTaskComplete();
  void LevelComplete();
  engine::Coroutine Delay(float time_);
  void LevelSelection();

  bool completed() const { return completed_; }

 private:
  bool completed_ = false;  // the level has been completed and its reward is on its way
};

}  // namespace game
