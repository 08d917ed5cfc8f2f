/*
 * Routes the outcome of a rewarded view to the screen that asked for it. The screen sets
 * rewardType and its own reference beforehand; RewardMananger then picks Rewared or FaildReward,
 * and these call the screen's operation by name.
 */
#include "game/ads/AdRewardManager.h"

#include "platform/core/FieldTable.h"

namespace game {

engine::Ref<AdRewardManager> AdRewardManager::RM;

const engine::OperationTable* AdRewardManager::operations() const {
  // The strings are the names by which the operations are called, so they must keep this spelling
  // even if a method is renamed.
  static const engine::OperationTable t = engine::OperationsOf<AdRewardManager>()
                                              .Add("RewardMananger", &AdRewardManager::RewardMananger)
                                              .Add("Rewared", &AdRewardManager::Rewared)
                                              .Add("FaildReward", &AdRewardManager::FaildReward)
                                              .Build();
  return &t;
}

const engine::FieldTable* AdRewardManager::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<AdRewardManager>()
          .Enum("rewardType", &AdRewardManager::rewardType,
               {{"None", RewardType::None}, {"Revive", RewardType::Revive}, {"SkipLevel", RewardType::SkipLevel},
                {"StarReward", RewardType::StarReward}})
          .Build();
  return &table;
}

void AdRewardManager::Awake() {
  if (!RM) RM = this;
}

void AdRewardManager::RewardMananger(bool Rewardstate) {
  if (Rewardstate) Rewared();
  else FaildReward();
}

void AdRewardManager::Rewared() {
  switch (rewardType) {
    case RewardType::SkipLevel:
      // A popup that is gone by now reads null, and the skip is then dropped silently.
      if (auto* popup = levelFail.get()) popup->Call("SkipThisLevel");
      break;
    case RewardType::StarReward:
      if (auto* menu = mainMenu.get()) menu->Call("StarReward");
      break;
    // Neither type triggers a call here.
    case RewardType::None:
    case RewardType::Revive: break;
  }
}

void AdRewardManager::FaildReward() {
  // Only a star reward reports failure to its screen; a failed level skip just clears the type.
  if (rewardType == RewardType::StarReward)
    if (auto* menu = mainMenu.get()) menu->Call("FaildStarReward");
  rewardType = RewardType::None;
}

}  // namespace game
