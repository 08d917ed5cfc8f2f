#pragma once
// Achievements: goals shown three at a time as a tier. Each goal watches one
// counter of the key-value store; a reached goal pays coins when collected,
// or any goal may be skipped for gems. When all three are done the next
// tier's goals take their place and, unless one was skipped, a gem bonus is
// offered. Eleven tiers (0..10); the last never advances.
//
// One manager per view: the main menu's (collect, skip, bonus) and the pause
// panel's read-only progress view. Its goal slots are the child objects
// named "0", "1" and "2", each with an AchievementData.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AchievementData;

class AchievementManager : public engine::Behaviour {
 public:
  struct Achievement {
    std::string statement_;    // the title
    int reward_ = 0;           // coins paid on collecting
    int achievementValue = 0;  // the target the counter must reach
    std::string playerPref_;   // the counter's key
  };

  static constexpr int kSlots = 3;
  static constexpr int kLastTier = 10;
  static constexpr int kSkipPrice = 3;  // gems
  static constexpr int kTierBonus = 6;  // gems
  static constexpr int kFirstGems = 10;
  static constexpr int kFirstTotalCoins = 1000;
  static constexpr std::string_view kSuccessClip = "Achievement Complete";

  // Scene-set, in declaration order.
  bool Ppref_ReSetter = false;  // the developer's reset: clears the whole store at creation
  bool pausePanel = false;      // the pause panel's read-only view
  engine::Ref<engine::Text> coinsText, gemText;  // the balances
  engine::Ref<engine::Text> missionNumber;       // "Tier Set N"
  engine::Ref<engine::GameObject> skipPopUP;     // the skip confirmation
  engine::Ref<engine::Button> skipYes;           // its confirm button
  engine::Ref<engine::GameObject> gemPopUP;      // the tier bonus
  // Run time.
  int objectName_ = 0;  // the slot chosen for skipping
  engine::Ref<engine::GameObject> cameraPosition;

  std::string_view typeName() const override { return "AchievementManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;
  void Start() override;

  // The goal at 3 x tier + slot; the fallback row for any other index.
  static Achievement AchievementsData(int index);
  static Achievement Achieve_Data(int index) { return AchievementsData(index); }
  static int GoalCount();

  void IsTierComplete();
  void TierComplete();
  void Cash();
  void SkipObject(int a);
  void SkipPopUP(bool On);
  void skipButtonYes();
  void GempPopUPBtn_();

  // The success sound at the main camera.
  void PlaySuccess();

 private:
  AchievementData* Slot(int i) const;
  void ShowTierCaption();
};

}  // namespace game
