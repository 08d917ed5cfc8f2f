#include "game/ads/VideoAdsButton.h"

#include "game/ads/AdsManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

const engine::OperationTable* VideoAdsButton::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<VideoAdsButton>().Add("HasVideoAds", &VideoAdsButton::HasVideoAds).Build();
  return &t;
}

const engine::FieldTable* VideoAdsButton::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<VideoAdsButton>().Add("btn", &VideoAdsButton::btn).Build();
  return &table;
}

// A sequence still running from before (only the behaviour was disabled)
// is replaced, so one poll runs at a time.
void VideoAdsButton::OnEnable() {
  if (!btn) btn = gameObject().GetComponent<engine::Button>();
  StopCoroutine(polling_);
  polling_ = StartCoroutine(HasVideoAds());
}

engine::Coroutine VideoAdsButton::HasVideoAds() {
  if (!AdsManager::AdsM) {
    if (btn) btn->setInteractable(false);
    co_return;
  }
  while (true) {
    co_await engine::EndOfFrame();
    AdsManager* ads = AdsManager::AdsM.get();
    if (btn) btn->setInteractable(ads && ads->HasRewardedVideo());
  }
}

}  // namespace game
