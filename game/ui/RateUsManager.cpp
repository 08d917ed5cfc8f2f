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
  if (Prefs(*this).GetInt(keys::Rate, 1) == 0) gameObject().SetActive(false);
}

void RateUsManager::OnClickedYes() {
  PlayClick(engine());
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
  int count = engine::SaturatingAdd(prefs.GetInt(keys::NumOfLevelPlayed, kFirstCount), 1);
  log().Info("Count " + std::to_string(count));
  if (count <= NumberOfLevelPlayedToShowRateUs) prefs.SetInt(keys::NumOfLevelPlayed, count);
  prefs.Save();
}

}  // namespace game
