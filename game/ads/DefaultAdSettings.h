#pragma once
// Stands in for the remote-settings bridge until that is part of the game:
// writes the ad unit ids of its settings record into the saved state and
// then activates the ads-manager object, so the mediation finds its ids in
// place when it starts. On a first start (key "Initiilzed" 0) it marks the
// settings as loaded one frame before activating the ads, as the bridge does
// after its downloads; later starts activate them at once.
//
// The seam: the remote-settings bridge replaces this behaviour on the VOK
// manager object and writes the same keys from the downloaded settings.

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

struct AdUnitSettings {
  std::string androidAppId = "curbster-android-app";
  std::string iosAppId = "curbster-ios-app";
  std::string androidBanner = "curbster-android-banner";
  std::string iosBanner = "curbster-ios-banner";
  std::string androidInterstitial = "curbster-android-interstitial";
  std::string iosInterstitial = "curbster-ios-interstitial";
  std::string androidRewarded = "curbster-android-rewarded";
  std::string iosRewarded = "curbster-ios-rewarded";
  std::string androidSecondNetwork = "curbster-android-second";
  std::string iosSecondNetwork = "curbster-ios-second";
};

class DefaultAdSettings : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> adsManager;  // inactive until the ids are stored
  AdUnitSettings settings;

  std::string_view typeName() const override { return "DefaultAdSettings"; }
  const engine::FieldTable* fields() const override;
  void OnEnable() override;

 private:
  engine::Coroutine Apply();
  void WriteKeys();
  bool applied_ = false;
};

}  // namespace game
