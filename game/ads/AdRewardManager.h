#pragma once
// The reward dispatcher: remembers what the next completed rewarded view is
// for and on whose behalf, and carries that out when the mediation reports
// one. The popup or menu that asked is reached through its operations by
// name ("SkipThisLevel", "StarReward", "FaildStarReward"), so the ads need
// no knowledge of the screens that use them.

#include "platform/core/Behaviour.h"

namespace game {

class AdRewardManager : public engine::Behaviour {
 public:
  enum class RewardType : int { None = 0, Revive = 1, SkipLevel = 2, StarReward = 3 };

  // The single instance; reads null once it is destroyed, and the next
  // instance created takes its place.
  static engine::Ref<AdRewardManager> RM;

  RewardType rewardType = RewardType::None;
  engine::Ref<engine::Behaviour> levelFail;  // the level-failed popup that asked; set by it
  engine::Ref<engine::Behaviour> mainMenu;   // the main menu that asked; set by it

  std::string_view typeName() const override { return "AdRewardManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void RewardMananger(bool Rewardstate);
  // The type stays as it was: each caller sets it again before a request.
  void Rewared();
  void FaildReward();
};

}  // namespace game
