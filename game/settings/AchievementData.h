#pragma once
// One goal slot of an achievements view, on a child of the manager's object
// named "0", "1" or "2": shows the goal of the current tier with its
// progress, collect and skip, or, on the pause panel, its progress only.

#include <string_view>

#include "game/settings/AchievementManager.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AchievementData : public engine::Behaviour {
 public:
  // Scene-set, in declaration order.
  engine::Ref<engine::Text> Title, Reward;
  engine::Ref<engine::Button> skipBtn, collectBtn;
  engine::Ref<engine::Image> completeImage;  // the done mark
  engine::Ref<engine::Image> fillImage;      // the progress bar
  engine::Ref<engine::Text> achievementDetail;  // "value/target"
  int skipAmount = AchievementManager::kSkipPrice;  // gems; reset whenever the slot is enabled
  bool achievementComplete = false;  // when set, the slot collects in its next frame
  bool pausePanel = false;
  engine::Ref<engine::Image> collectImg;  // present, not used by the logic
  // Run time.
  engine::Ref<AchievementManager> AchievementManager_;
  AchievementManager::Achievement achievementData;

  std::string_view typeName() const override { return "AchievementData"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;
  void Update() override;

  void InitValues();
  void collectbtn_();
  void InitPausePanelAchievement();

  // The slot's number, from its object's name; -1 for another name.
  int SlotNumber() const;
  // The goal's counter now. "TotalCoins" is stored as a whole number and is
  // read as one; every other counter is a float.
  static float Progress(const engine::Component& at, const AchievementManager::Achievement& goal);
  // Marks the slot done on screen: no collect, no skip, the done mark.
  void ShowDone();

 private:
  void LoadGoal();
  void ShowProgress(float p);
};

}  // namespace game
