/*
 * Runs one goal slot on top of the key-value store. Enabling the slot loads the goal from the
 * stored tier and the slot's number, reads the goal's counter and picks the buttons and marks to
 * show. Collecting writes the done flag and the coins, then hands over to the manager, which may
 * advance the tier and call back into InitValues for the next goal. The pause view takes a
 * separate path that only displays.
 */
#include "game/settings/AchievementData.h"

#include <charconv>
#include <string>

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
void Show(const engine::Ref<engine::Image>& i, bool on) {
  if (i) i->gameObject().SetActive(on);
}

// The plain short form: 2.5 -> "2.5", 5 -> "5".
std::string Plain(float v) {
  // Even the largest float has only 39 digits before the point in this form, so it fits the
  // buffer.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

}  // namespace

int AchievementData::SlotNumber() const {
  const std::string& n = gameObject().name();
  int v = -1;
  auto r = std::from_chars(n.data(), n.data() + n.size(), v);
  // The number must take up the whole name: "2" gives 2, while "2a" stops early and gives -1.
  return (r.ec == std::errc() && r.ptr == n.data() + n.size()) ? v : -1;
}

float AchievementData::Progress(const engine::Component& at, const AchievementManager::Achievement& goal) {
  auto& prefs = Prefs(at);
  // An unset total reads as 1000, the same default that collectbtn_ adds to, so progress and the
  // stored sum agree. Other counters start from 0.
  if (goal.playerPref_ == keys::TotalCoins)
    return static_cast<float>(prefs.GetInt(keys::TotalCoins, AchievementManager::kFirstTotalCoins));
  return prefs.GetFloat(goal.playerPref_, 0);
}

void AchievementData::OnEnable() {
  // Looked up again on each enable. It stays null when there is no parent or the parent has no
  // manager; the slot then still works, without the sound and the tier check.
  AchievementManager_ = gameObject().parent() ? gameObject().parent()->GetComponent<AchievementManager>() : nullptr;
  if (pausePanel) {
    InitPausePanelAchievement();
    return;
  }
  // Set before InitValues, which compares the gem balance with it.
  skipAmount = AchievementManager::kSkipPrice;
  InitValues();
  achievementComplete = false;
  log().Info(std::to_string(Prefs(*this).GetInt(keys::Achievement(SlotNumber()), 0)));
}

void AchievementData::Update() {
  // The flag is a request made from outside: it is served once, then cleared.
  if (!achievementComplete) return;
  collectbtn_();
  achievementComplete = false;
}

void AchievementData::LoadGoal() {
  int tier = Prefs(*this).GetInt(keys::TierNo, 0);
  // Three goals per tier: tier 2, slot 1 gives 3 x 2 + 1 = 7, the goal of 25 complete rides.
  achievementData = AchievementManager::AchievementsData(AchievementManager::kSlots * tier + SlotNumber());
  if (Title) Title->setText(achievementData.statement_);
}

void AchievementData::ShowProgress(float p) {
  if (achievementDetail) achievementDetail->setText(Plain(p) + "/" + std::to_string(achievementData.achievementValue));
  // The target is the divisor, so a target of zero leaves the bar alone. A count of 3 towards 5
  // shows "3/5" and fills 0.6 of the bar.
  if (fillImage && achievementData.achievementValue > 0)
    fillImage->setFillAmount(p / static_cast<float>(achievementData.achievementValue));
}

void AchievementData::ShowDone() {
  Show(collectBtn, false);
  Show(completeImage, true);
  Show(skipBtn, false);
}

void AchievementData::InitValues() {
  auto& prefs = Prefs(*this);
  if (collectBtn) collectBtn->setInteractable(false);
  LoadGoal();
  if (Reward) Reward->setText(FormatHashCommaHash(achievementData.reward_));
  // The stored flag is tested before the counter: collecting does not lower the counter, so a paid
  // goal would otherwise be offered again.
  if (prefs.GetInt(keys::Achievement(SlotNumber()), 0) == 1) {
    ShowDone();
    return;
  }
  float p = Progress(*this, achievementData);
  bool reached = p >= static_cast<float>(achievementData.achievementValue);
  if (reached) {
    if (collectBtn) collectBtn->setInteractable(true);
    Show(collectBtn, true);
  } else {
    Show(skipBtn, true);
    ShowProgress(p);
  }
  Show(skipBtn, !(prefs.GetInt(keys::Gems, 0) < skipAmount && reached));
}

// The order matters. The flag must be stored before IsTierComplete, which counts stored flags, and
// the reward must be paid before it too, since a finished tier reloads achievementData with the
// next goal.
void AchievementData::collectbtn_() {
  auto& prefs = Prefs(*this);
  if (AchievementManager_) AchievementManager_->PlaySuccess();
  prefs.SetInt(keys::Achievement(SlotNumber()), 1);
  prefs.SetInt(keys::Coins, prefs.GetInt(keys::Coins, 0) + achievementData.reward_);
  // The reward also counts as money earned, so it advances a goal that watches this total: from
  // the initial 1000, a reward of 2000 makes 3000.
  prefs.SetInt(keys::TotalCoins,
               prefs.GetInt(keys::TotalCoins, AchievementManager::kFirstTotalCoins) + achievementData.reward_);
  Show(collectBtn, false);
  Show(completeImage, true);
  // Sent after the coins are stored, so a receiver that reads the store finds the new balance.
  if (engine::GameObject* menu = engine().Find("Main Menu")) menu->SendMessage("UpdateCoins");
  if (AchievementManager_) AchievementManager_->IsTierComplete();
}

void AchievementData::InitPausePanelAchievement() {
  LoadGoal();
  float p = Progress(*this, achievementData);
  // Judged by the counter and not by the stored flag, so a goal that is reached but not yet
  // collected already has the done mark here.
  if (p >= static_cast<float>(achievementData.achievementValue)) {
    Show(completeImage, true);
  } else {
    ShowProgress(p);
    Show(completeImage, false);
  }
}

const engine::OperationTable* AchievementData::operations() const {
  // Built on the first call, then shared by every slot.
  static const engine::OperationTable t =
      engine::OperationsOf<AchievementData>()
          .Add("InitValues", &AchievementData::InitValues)
          .Add("collectbtn_", &AchievementData::collectbtn_)
          .Add("InitPausePanelAchievement", &AchievementData::InitPausePanelAchievement)
          .Build();
  return &t;
}

const engine::FieldTable* AchievementData::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<AchievementData>()
                                              .Add("Title", &AchievementData::Title)
                                              .Add("Reward", &AchievementData::Reward)
                                              .Add("skipBtn", &AchievementData::skipBtn)
                                              .Add("collectBtn", &AchievementData::collectBtn)
                                              .Add("completeImage", &AchievementData::completeImage)
                                              .Add("fillImage", &AchievementData::fillImage)
                                              .Add("achievementDetail", &AchievementData::achievementDetail)
                                              .Add("skipAmount", &AchievementData::skipAmount)
                                              .Add("achievementComplete", &AchievementData::achievementComplete)
                                              .Add("pausePanel", &AchievementData::pausePanel)
                                              .Add("collectImg", &AchievementData::collectImg)
                                              .Build();
  return &table;
}

}  // namespace game
