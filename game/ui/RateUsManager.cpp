/*
 * Ties the rate-us panel to stored preferences. Awake reads the Rate entry to decide whether the
 * panel stays up, and OnClickedYes writes the 0 that hides it at later starts. The level counter
 * is separate: CheckIfPromptRateDialogue raises it and OnClickedNever sets it back, but neither
 * shows or hides the panel.
 */
#include "game/ui/RateUsManager.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/ui/MenuSound.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/services/LinkOpener.h"

namespace game {

const engine::OperationTable* RateUsManager::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<RateUsManager>()
          .Add("OnClickedYes", &RateUsManager::OnClickedYes)
          .Add("OnClickedLater", &RateUsManager::OnClickedLater)
          .Add("OnClickedNever", &RateUsManager::OnClickedNever)
          .Add("CheckIfPromptRateDialogue", &RateUsManager::CheckIfPromptRateDialogue)
          .Build();
  return &t;
}

void RateUsManager::Awake() {
  // A missing entry reads as 1, so the panel stays up until a 0 has been stored.
  if (Prefs(*this).GetInt(keys::Rate, 1) == 0) gameObject().SetActive(false);
}

void RateUsManager::OnClickedYes() {
  PlayClick(engine());
  // The opener is optional: without one no page opens, yet the answer is still stored and the
  // panel closed.
  if (auto* opener = engine().services().Get<engine::LinkOpener>()) opener->Open(appStoreUrl);
  auto& prefs = Prefs(*this);
  prefs.SetInt(keys::Rate, 0);
  gameObject().SetActive(false);
  prefs.SetFloat(keys::RateGame, 1.0f);
}

void RateUsManager::OnClickedLater() {
  PlayClick(engine());
  gameObject().SetActive(false);
}

// Only marks the counter; the panel stays and comes back next time.
void RateUsManager::OnClickedNever() { Prefs(*this).SetInt(keys::NumOfLevelPlayed, -1); }

void RateUsManager::CheckIfPromptRateDialogue() {
  auto& prefs = Prefs(*this);
  // With nothing stored the count is 2 + 1 = 3; after OnClickedNever's -1 it is 0. Saturating
  // keeps the largest int from wrapping round.
  int count = engine::SaturatingAdd(prefs.GetInt(keys::NumOfLevelPlayed, kFirstCount), 1);
  log().Info("Count" + std::to_string(count));
  // The stored count stops at the limit: with a limit of 5, a stored 5 gives 6, which is dropped,
  // and 5 stays.
  if (count <= NumberOfLevelPlayedToShowRateUs) prefs.SetInt(keys::NumOfLevelPlayed, count);
  prefs.Save();
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"

namespace game {

const engine::FieldTable* RateUsManager::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<RateUsManager>()
          .Add("NumberOfLevelPlayedToShowRateUs", &RateUsManager::NumberOfLevelPlayedToShowRateUs)
          .Add("iOSURL", &RateUsManager::iOSURL)
          .Add("ANDROIDURL", &RateUsManager::ANDROIDURL)
          .Add("btnYes", &RateUsManager::btnYes)
          .Add("btnLater", &RateUsManager::btnLater)
          .Add("btnNever", &RateUsManager::btnNever)
          .Add("click", &RateUsManager::click)
          .Add("popupCanvasGroup", &RateUsManager::popupCanvasGroup)
          .Add("appStoreUrl", &RateUsManager::appStoreUrl)
          .Build();
  return &table;
}

}  // namespace game
