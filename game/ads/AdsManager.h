#pragma once
// The ads facade: the single instance through which every screen asks for
// an interstitial or a rewarded ad and asks whether a rewarded ad is ready.
// Its object survives scene loads. It also holds the remote-settings bridge
// through which the cross-promotion features reach their settings.

#include "platform/core/Behaviour.h"

namespace game {

class GoogleMobileAdsMediationScript;

class AdsManager : public engine::Behaviour {
 public:
  // The first instance created; reads null once destroyed. A second instance
  // also survives scene loads but is never used.
  static engine::Ref<AdsManager> AdsM;

  // Scene-set.
  engine::Ref<GoogleMobileAdsMediationScript> admobscript;
  // The remote-settings bridge; set by the remote-settings side once it
  // exists, read by the cross-promotion features.
  engine::Ref<engine::Behaviour> vOK_Ads;

  std::string_view typeName() const override { return "AdsManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  bool HasRewardedVideo() const;
  bool HasAdmobRewardedVideo() const { return HasRewardedVideo(); }
  void ShowRewardedVideo();
  void ShowAdmobRewardedVideo();
  void ShowInterstitial();
  void RequestBanner();
  void DestroyBanner();
};

}  // namespace game
