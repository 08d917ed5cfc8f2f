/*
 * Keeps the tier's state in the key-value store: the tier number, one done flag per slot and a
 * flag for a skip in this tier. Collecting and skipping both set a done flag and then call
 * IsTierComplete, which counts the flags and, at three, calls TierComplete to advance the tier and
 * refill the slots. Skipping takes two steps, choosing the slot and then confirming. The child
 * slots do the drawing and are told to redraw after the store has changed.
 */
#include "game/settings/AchievementManager.h"

#include <string>

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/Prefs.h"
#include "game/settings/AchievementData.h"
#include "game/ui/MenuSound.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

// Null when the child is absent or has no AchievementData, so each caller tests the result.
AchievementData* AchievementManager::Slot(int i) const {
  engine::GameObject* o = gameObject().FindChild(std::to_string(i));
  return o ? o->GetComponent<AchievementData>() : nullptr;
}

void AchievementManager::ShowTierCaption() {
  if (missionNumber)
    missionNumber->setText("Tier Set " + std::to_string(Prefs(*this).GetInt(keys::TierNo, 0) + 1));
}

void AchievementManager::PlaySuccess() { PlayClipAt(engine(), kSuccessClip, cameraPosition.get()); }

void AchievementManager::OnEnable() { ShowTierCaption(); }

void AchievementManager::Start() {
  // Done before the pause view returns, so that view has its camera reference as well.
  cameraPosition = engine().FindWithTag(kMainCameraTag);
  if (pausePanel) return;
  if (Ppref_ReSetter) {
    log().Info("Achievements: the developer reset clears every stored value");
    Prefs(*this).DeleteAll();
  }
  // After any reset, so it counts the cleared flags. It also advances a tier whose flags were all
  // stored earlier without the tier having moved on.
  IsTierComplete();
  Cash();
}

void AchievementManager::IsTierComplete() {
  auto& prefs = Prefs(*this);
  int done = 0;
  for (int i = 0; i < kSlots; ++i) {
    // Counts the store and not the child objects, so a done goal counts even when its slot object
    // is missing.
    if (prefs.GetInt(keys::Achievement(i), 0) != 1) continue;
    if (AchievementData* s = Slot(i)) s->ShowDone();
    ++done;
  }
  if (done == kSlots) TierComplete();
}

void AchievementManager::TierComplete() {
  auto& prefs = Prefs(*this);
  if (prefs.GetInt(keys::TierNo, 0) < kLastTier) {
    // Raised before the slots are refilled, because InitValues loads its goal by this number.
    // Going from tier 0 to 1, slot 0 changes from goal 0 to goal 3.
    prefs.SetInt(keys::TierNo, prefs.GetInt(keys::TierNo, 0) + 1);
    ShowTierCaption();
    for (int i = 0; i < kSlots; ++i) {
      if (prefs.GetInt(keys::Achievement(i), 0) != 1) continue;
      // Cleared before InitValues, which would otherwise find the flag and mark the new goal as
      // done.
      prefs.SetInt(keys::Achievement(i), 0);
      if (AchievementData* s = Slot(i)) {
        // InitValues does not hide the done mark or the collect button for a goal still in
        // progress, so the old goal's display is reset first. It shows collect again if the new
        // goal is already reached.
        if (s->collectBtn) s->collectBtn->gameObject().SetActive(false);
        if (s->completeImage) s->completeImage->gameObject().SetActive(false);
        if (s->skipBtn) s->skipBtn->gameObject().SetActive(true);
        s->InitValues();
      }
    }
  }
  // Reads the number already raised: moving from tier 8 to 9 offers the bonus, while arriving at
  // tier 10 does not.
  if (prefs.GetInt(keys::Skip, 0) == 0 && prefs.GetInt(keys::TierNo, 0) < kLastTier) {
    Show(gemPopUP, true);
    Cash();
  }
  // Cleared only after the test above, so a skip costs the bonus of its own tier and not that of
  // the next.
  if (prefs.GetInt(keys::Skip, 0) == 1) prefs.SetInt(keys::Skip, 0);
}

void AchievementManager::Cash() {
  auto& prefs = Prefs(*this);
  if (coinsText) coinsText->setText(FormatHashCommaHash(prefs.GetInt(keys::Coins, 0)));
  if (gemText) gemText->setText(FormatHashCommaHash(prefs.GetInt(keys::Gems, 0)));
}

void AchievementManager::SkipObject(int a) {
  PlayClickAt(engine(), cameraPosition.get());
  // Only remembers the slot; skipButtonYes acts on it, so this must run before the confirmation.
  objectName_ = a;
}

// The confirm button follows the balance each time the popup opens, so gems
// earned since an earlier refusal make it usable again.
void AchievementManager::SkipPopUP(bool On) {
  PlayClickAt(engine(), cameraPosition.get());
  Show(skipPopUP, On);
  if (On && skipYes) skipYes->setInteractable(Prefs(*this).GetInt(keys::Gems, 0) >= kSkipPrice);
}

void AchievementManager::skipButtonYes() {
  PlayClickAt(engine(), cameraPosition.get());
  log().Info("Skip");
  auto& prefs = Prefs(*this);
  int gems = prefs.GetInt(keys::Gems, 0);
  // The price is checked again here, since the button's state dates from when the popup opened. A
  // refusal changes nothing and leaves the popup open.
  if (gems < kSkipPrice) return;
  // The same flag that collecting sets, but no coins are paid. With 5 gems, 2 remain.
  prefs.SetInt(keys::Achievement(objectName_), 1);
  prefs.SetInt(keys::Gems, gems - kSkipPrice);
  // Stored before IsTierComplete, so skipping the last open goal also withholds the bonus.
  prefs.SetInt(keys::Skip, 1);
  Cash();
  // Must come before IsTierComplete: that call may put the next tier's goal in this slot, and the
  // done mark would then land on the new goal.
  if (AchievementData* s = Slot(objectName_)) s->ShowDone();
  IsTierComplete();
  Show(skipPopUP, false);
}

// The bonus is paid here, on the press; TierComplete only opens the popup. A balance of 4 becomes
// 10, and the running total rises by the same 6.
void AchievementManager::GempPopUPBtn_() {
  PlaySuccess();
  auto& prefs = Prefs(*this);
  prefs.SetInt(keys::Gems, prefs.GetInt(keys::Gems, kFirstGems) + kTierBonus);
  prefs.SetInt(keys::TotalGems, prefs.GetInt(keys::TotalGems, kFirstGems) + kTierBonus);
  if (gemText) gemText->setText(std::to_string(prefs.GetInt(keys::Gems, 0)));
  Show(gemPopUP, false);
}

}  // namespace game

// The operations and fields the scene files bind.
#include "platform/core/FieldTable.h"

namespace game {

const engine::OperationTable* AchievementManager::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<AchievementManager>()
                                              .Add("IsTierComplete", &AchievementManager::IsTierComplete)
                                              .Add("TierComplete", &AchievementManager::TierComplete)
                                              .Add("Cash", &AchievementManager::Cash)
                                              .Add("SkipObject", &AchievementManager::SkipObject)
                                              .Add("SkipPopUP", &AchievementManager::SkipPopUP)
                                              .Add("skipButtonYes", &AchievementManager::skipButtonYes)
                                              .Add("GempPopUPBtn_", &AchievementManager::GempPopUPBtn_)
                                              .Build();
  return &t;
}

const engine::FieldTable* AchievementManager::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<AchievementManager>()
                                              .Add("Ppref_ReSetter", &AchievementManager::Ppref_ReSetter)
                                              .Add("pausePanel", &AchievementManager::pausePanel)
                                              .Add("coinsText", &AchievementManager::coinsText)
                                              .Add("gemText", &AchievementManager::gemText)
                                              .Add("missionNumber", &AchievementManager::missionNumber)
                                              .Add("skipPopUP", &AchievementManager::skipPopUP)
                                              .Add("skipYes", &AchievementManager::skipYes)
                                              .Add("gemPopUP", &AchievementManager::gemPopUP)
                                              .Add("objectName_", &AchievementManager::objectName_)
                                              .Build();
  return &table;
}

}  // namespace game
